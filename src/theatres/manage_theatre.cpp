/*
 * Opens a theatre either as a management screen or as an offer for sale, depending on whether the
 * player owns it. ShowTheatre makes that choice; the owned branch fills the texts and ticket
 * widgets and remembers the theatre in saveTheatre, which renaming, refreshing and reopening then
 * work on. The sale branch keeps its own state, saveTheatreConfig and offerID_, and leaves
 * saveTheatre alone. A completed purchase leads from the second branch back into the first.
 */
#include "theatres/manage_theatre.h"

#include <optional>
#include <stdexcept>

#include "commands/theatre_commands.h"
#include "platform/format.h"
#include "shell/panel_manager.h"
#include "shell/tutorial.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {}  // namespace

ManageTheatre::ManageTheatre(DataManager& dataManager, PanelManager& panelManager,
                             std::vector<TheatreConfigItem> theatres,
                             const ManageTheatreObjects& objects, Tutorial* tutorial)
    : allTheatres(std::move(theatres)),
      dataManager_(dataManager),
      panelManager_(panelManager),
      ui_(objects),
      tutorial_(tutorial) {
  // Each widget is tied to its daily show by index, so the order of ui_.ticketPrices is the order
  // of the shows.
  for (size_t slot = 0; slot < ticketPrices.size(); ++slot)
    ticketPrices[slot] = std::make_unique<TicketPriceWidget>(dataManager_, static_cast<int>(slot),
                                                             ui_.ticketPrices[slot]);
  taps_.push_back(Required(ui_.buyButton, "buy button").OnTap([this] { BuySelectedTheatre(); }));
  taps_.push_back(
      Required(ui_.statisticsButton, "statistics button").OnTap([this] { OpenStatistics(); }));
  taps_.push_back(
      Required(ui_.changeNameButton, "rename button").OnTap([this] { ChangeTheatreName(); }));
  // Back from the statistics, the upgrades or the modernization comes to the same theatre,
  // filled again.
  reopen_ = panelManager_.SetReopen(PanelType::MANAGETHEATRE, [this](bool instant) {
    // Without a remembered theatre that is still owned nothing opens; the check also keeps
    // ShowTheatre from turning Back into a sale offer.
    if (saveTheatre && dataManager_.world.Player().ownsTheatre(saveTheatre->ID))
      ShowTheatre(saveTheatre->ID, instant);
  });
}

ManageTheatre::~ManageTheatre() {}

ManageTheatre::TheatreConfigItem ManageTheatre::GetConfigByID(int id) const {
  return FindTheatreConfig(allTheatres, id).value_or(TheatreConfigItem{});
}

void ManageTheatre::ShowTheatre(int theatreID, bool instant) {
  // The finger pointed at the door that was just tapped.
  if (dataManager_.data->tutorial.baseTutorialIndex != -1 && tutorial_) tutorial_->HideFinger();
  PlayerData& player = dataManager_.world.Player();
  if (!player.ownsTheatre(theatreID)) {
    ShowTheatreForSale(theatreID);
    return;
  }
  TheatrePtr theatre = player.GetTheatreByID(theatreID);
  // Widgets, texts and saveTheatre are all set before the panel opens, so it never appears with
  // the previous theatre's values.
  for (auto& widget : ticketPrices) widget->SetTheatre(theatre);
  FillManagement(*theatre);
  saveTheatre = theatre;
  if (instant)
    panelManager_.ShowPanelInstant(static_cast<int>(PanelType::MANAGETHEATRE));
  else
    panelManager_.ShowPanel(PanelType::MANAGETHEATRE);
}

void ManageTheatre::FillManagement(const TheatreData& theatre) {
  const PlayerData& player = dataManager_.world.Player();
  const TextTable& texts = dataManager_.world.tables.texts;

  // An ID of -1 means that nothing is running. An ID that finds no bought movie ends in the same
  // "no movie" text.
  MoviePtr shown =
      theatre.shownMovieID == -1 ? nullptr : player.GetBoughtMovieByID(theatre.shownMovieID);
  ui_.showingText->GetText().text =
      shown ? texts.Format("theatre.item.showing", {shown->movieTitle.str()})
            : texts.Get("theatre.no_movie");

  std::string ad = texts.Get("theatre.ad.none");
  // The "no ad" text set above stays when the ID is -1 or matches none of the player's ads. A
  // company that is not found, or has no name, only switches to the wording without a name.
  if (AdPtr running = theatre.shownAdID == -1 ? nullptr : player.GetAdByID(theatre.shownAdID)) {
    const AdCompanyConfigItem* company = dataManager_.GetAdCompanyByID(running->companyID);
    const std::string name = company ? company->companyName : "";
    // Too few seats for the contract's audience: it runs, but no show pays it.
    const std::string pays =
        theatre.nrSeats < running->minSeats
            ? texts.Get("theatre.ad.pays_nothing")
            : texts.Format("theatre.ad.per_show", {FormatMoney(running->revPerShowing)});
    ad = name.empty() ? texts.Format("theatre.ad", {pays})
                      : texts.Format("theatre.ad.named", {name, pays});
  }
  ui_.adText->GetText().text = ad;

  ui_.titleText->GetText().text = theatre.theatreName.str();
  ui_.seatsText->GetText().text = texts.Format("theatre.seats", {std::to_string(theatre.nrSeats)});
  FillEarnings(theatre);
}

void ManageTheatre::FillEarnings(const TheatreData& theatre) {
  const int32_t level = theatre.GetLevel();
  const TextTable& texts = dataManager_.world.tables.texts;
  ui_.levelText->GetText().text = texts.Format("theatre.level", {std::to_string(level)});
  ui_.revenueText->GetText().text =
      texts.Format("theatre.revenue", {FormatMoney(theatre.totalRevenue)});
  // The bar shows the part of the level beyond the whole number: a precise level of 3.25 at level
  // 3 fills a quarter.
  ui_.levelBar->GetImage().fillAmount = theatre.GetPreciseLevel() - static_cast<float>(level);
}

// Rewrites only level, revenue and bar, and only while the management panel is the open one;
// movie, ad and ticket prices are left as they are.
void ManageTheatre::RefreshEarnings() {
  if (saveTheatre && panelManager_.openPanel == PanelType::MANAGETHEATRE)
    FillEarnings(*saveTheatre);
}

void ManageTheatre::ShowTheatreForSale(int theatreID) {
  saveTheatreConfig = GetConfigByID(theatreID);
  // The tapped ID is kept apart from the config, because an ID without a row gives an all-zero
  // config that no longer tells which door was tapped.
  offerID_ = theatreID;
  // A door without a row, or one already bought, has nothing to sell: buying it would add a
  // second theatre with the same ID.
  ui_.buyButton->GetButton().enabled = CheckBuyTheatre(dataManager_.world, theatreID).ok;
  ui_.buyButton->Find("label")->GetText().text = FormatMoney(saveTheatreConfig.unlockPrice);
  ui_.saleTitleText->GetText().text = saveTheatreConfig.startName;
  ui_.saleSeatsText->GetText().text = std::to_string(saveTheatreConfig.nrSeats) + " seats";
  panelManager_.ShowPanel(PanelType::BUYTHEATRE);
}

void ManageTheatre::BuySelectedTheatre() {
  const TheatrePtr theatre = DoBuyTheatre(dataManager_.world, offerID_).theatre;
  // A refused purchase returns no theatre; the sale screen then stays open and no listener is
  // told.
  if (!theatre) return;
  // Listeners hear of the purchase before the management screen is filled and opened.
  saveActions.Raise(theatre->ID);
  // The theatre's screen takes the sale's place: Back never offers a bought theatre again.
  panelManager_.OpenInPlace([this, id = theatre->ID] { ShowTheatre(id, false); });
}

void ManageTheatre::OpenStatistics() {
  panelManager_.ShowPanelInstant(static_cast<int>(PanelType::THEATRESTATS));
}

void ManageTheatre::ChangeTheatreName() {
  if (!saveTheatre) return;
  panelManager_.EditName(saveTheatre->theatreName.str(),
                         [this](const std::string& input) { EndEdit(input); });
}

// The title changes only after the rename command has succeeded, so the screen does not show a
// name the data does not hold.
void ManageTheatre::EndEdit(const std::string& input) {
  // Kept as typed: the player's name, even an empty one.
  if (!saveTheatre || !DoRenameTheatre(dataManager_.world, saveTheatre->ID, input)) return;
  ui_.titleText->GetText().text = input;
}

}  // namespace kt
