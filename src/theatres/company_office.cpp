/*
 * Fills the company office from the player's data and draws its revenue graph. Showing the screen,
 * switching the logo and renaming the company all end in Fill, which rewrites the labels and
 * selects the first revenue type. RevenueTypeSelected marks the tab and has DrawRevenue add up the
 * daily histories of the theatres and the licensing markets, scale them and pass them to the
 * graph. The type number is shared by the tabs, the legends and the sums, so their order must
 * agree.
 */
#include "theatres/company_office.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "commands/company_commands.h"
#include "platform/format.h"
#include "shell/panel_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/world_rules.h"
#include "theatres/tab_group.h"

namespace kt {

namespace {
constexpr double kPercent = 100;
// Indexed by revenue type, in the same order as byType in DrawRevenue; a new type needs an entry
// in both and a higher kRevenueTypes.
const std::string_view kLegends[] = {TextKey("graph.legend.all"), TextKey("graph.legend.tickets"),
                                     TextKey("graph.legend.food"), TextKey("graph.legend.ads"),
                                     TextKey("graph.legend.licensing")};
constexpr int kRevenueTypes = 5;

template <typename T>
int64_t At(const std::vector<T>& history, int day) {
  // Days beyond the end of a history count as zero, so a theatre with 12 recorded days adds
  // nothing from day index 12 on and can still be summed with older ones.
  return day < static_cast<int>(history.size())
             ? static_cast<int64_t>(history[static_cast<size_t>(day)])
             : 0;
}
}  // namespace

int32_t InflationPercent(int64_t gameTime, const InflationConfig& c) {
  // The index is a float sum: 1.14 comes out a hair below it, and a plain floor would read 13 %
  // for prices that rose 14 %. Rounded to hundredths of a percent first, the floor only drops
  // what the rate really has below the whole percent (7.5 % reads 7).
  const double percent = (static_cast<double>(InflationAt(gameTime, c)) - 1.0) * kPercent;
  // A percent of 13.99999 becomes 1399.999, rounds to 1400 and divides back to 14, where a floor
  // alone would give 13.
  const double hundredths = static_cast<double>(RoundToInt64(percent * kPercent));
  return static_cast<int32_t>(std::floor(hundredths / kPercent));
}

CompanyOffice::CompanyOffice(DataManager& dataManager, PanelManager& panelManager,
                             const CompanyOfficeObjects& objects)
    : ShownWatcher(Required(objects.panel, "panel")),
      revBtnImages(objects.revBtnImages),
      dataManager_(dataManager),
      panelManager_(panelManager),
      ui_(objects) {
  // Called only for the check, so a missing object shows up at construction and not when Fill
  // first uses it.
  for (UiObject* o : {ui_.nameText, ui_.logoImage, ui_.levelText, ui_.levelBar, ui_.reputationText,
                      ui_.revenueText, ui_.inflationText})
    Required(o, "label");
  revenueGraph = std::make_unique<LineGraph>(ui_.graph);
  taps_.push_back(
      Required(ui_.changeNameButton, "rename button").OnTap([this] { ChangeCompanyName(); }));
  taps_.push_back(Required(ui_.switchLogoButton, "logo button").OnTap([this] { SwitchLogo(); }));
  // The position in the list is the revenue type, and each callback keeps its own copy of it.
  for (size_t i = 0; i < revBtnImages.size(); ++i)
    taps_.push_back(
        revBtnImages[i]->OnTap([this, i] { RevenueTypeSelected(static_cast<int>(i)); }));
}

void CompanyOffice::Fill() {
  const GameData& game = *dataManager_.data;
  const CompanyData& company = *game.player->company;
  const LevelCurve& curve = dataManager_.world.tables.game.level;
  const TextTable& texts = dataManager_.world.tables.texts;
  ui_.levelText->GetText().text =
      texts.Format("office.level", {std::to_string(company.GetLevel(curve))});
  ui_.nameText->GetText().text = company.companyName.str();
  ui_.revenueText->GetText().text =
      texts.Format("office.revenue", {FormatMoney(company.allTimeRevenue)});
  ui_.reputationText->GetText().text =
      texts.Format("office.reputation", {std::to_string(company.reputation)});
  // The logo number is part of the sprite name: logo 7 uses "adlogos/7".
  ui_.logoImage->GetImage().sprite = "adlogos/" + std::to_string(company.logoID);
  ui_.inflationText->GetText().text = texts.Format(
      "office.inflation",
      {std::to_string(InflationPercent(game.time, dataManager_.world.tables.game.inflation))});
  CalculateFill();
  // Each Fill returns the graph to all revenue, also after a rename or a logo switch made while
  // another type was on show.
  RevenueTypeSelected(0);
}

void CompanyOffice::CalculateFill() {
  const CompanyData& company = *dataManager_.world.Player().company;
  const LevelCurve& curve = dataManager_.world.tables.game.level;
  // Taking the whole level from the precise one leaves the part already gained: 4.25 - 4 fills a
  // quarter of the bar.
  ui_.levelBar->GetImage().fillAmount =
      company.GetPreciseLevel(curve) - static_cast<float>(company.GetLevel(curve));
}

void CompanyOffice::RevenueTypeSelected(int type) {
  // Tested against the number of tabs, while DrawRevenue tests against the number of revenue
  // types, since it can also be called directly.
  if (type < 0 || type >= static_cast<int>(revBtnImages.size())) return;
  PaintTabs(revBtnImages, type);
  DrawRevenue(type);
}

void CompanyOffice::DrawRevenue(int type) {
  if (type < 0 || type >= kRevenueTypes) return;
  const PlayerData& player = dataManager_.world.Player();
  const Array2D<int32_t>& licensing = player.sales->countryRevenueHistory;
  std::vector<int64_t> values;
  for (int d = 0; d < graph::kDays; ++d) {
    int64_t sales = 0;
    // The column test does for licensing what At does for the theatres: a day that isn't recorded
    // adds zero.
    for (int market = 0; market < licensing.rows && d < licensing.cols; ++market)
      sales += licensing(market, d);
    int64_t tickets = 0, food = 0, ads = 0;
    for (const TheatrePtr& t : player.theatres) {
      tickets += At(t->stats.ticketRevenueHistory, d);
      food += At(t->stats.foodRevenueHistory, d);
      ads += At(t->stats.adRevenueHistory, d);
    }
    // The parts are worked out for each day and the type picks one. With tickets 500, food 200,
    // ads 100 and licensing 50, type 0 gives 850 and type 4 gives 50.
    const int64_t byType[kRevenueTypes] = {tickets + food + ads + sales, tickets, food, ads, sales};
    values.push_back(byType[type]);
  }
  const ScaledGraph g = ScaleGraph(values, "$");
  // The scale and the points come from the same ScaledGraph, so the line drawn below matches the
  // axis labels.
  revenueGraph->ShowScale(g);
  revenueGraph->SetLegend(dataManager_.world.tables.texts.Get(kLegends[type]), graph::kLineColor);
  DrawLines(g.points, graph::kLineColor, 0);
}

void CompanyOffice::DrawLines(const std::vector<Vec2>& pricePoints, Color lineColor,
                              int anchorIndex) {
  if (anchorIndex != 0) return;  // the office has one graph
  revenueGraph->DrawLines(pricePoints, lineColor);
}

void CompanyOffice::SwitchLogo() {
  DoSwitchLogo(dataManager_.world);
  Fill();
}

void CompanyOffice::ChangeCompanyName() {
  // The current name is handed over as the starting text, and the entered one comes back through
  // EndEdit.
  panelManager_.EditName(dataManager_.world.Player().company->companyName.str(),
                         [this](const std::string& input) { EndEdit(input); });
}

void CompanyOffice::EndEdit(const std::string& input) {
  DoRenameCompany(dataManager_.world, input);  // kept as typed; a blank name is refused
  Fill();  // shows the name kept, so an emptied field visibly springs back
}

}  // namespace kt
