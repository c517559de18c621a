/*
 * Runs the licensing room: it turns the player's bonus per country into lock states on the map,
 * shows the revenue of the selected market and sells country steps. Prepare resets the screen each
 * time it is shown; from then on taps lead to SelectCountry, which stores the selection that
 * ShowCountryInfo and UpgradeCountry act on. The purchase itself is left to the career commands,
 * after which the map and the selection are drawn again. Markets share one number range: countries
 * count from 0, while the home market, the whole world and no selection are negative.
 */
#include "career/sales_statistics.h"

#include <algorithm>
#include <stdexcept>

#include "commands/career_commands.h"
#include "platform/format.h"
#include "shell/panel_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {

std::string Percent(float fraction) { return FormatFloat(fraction * 100) + "%"; }

}  // namespace

// The bonus is tested before the level, so a country already bought stays open whatever the
// company's level is.
CountryState StateOfCountry(const CountryItem& country, float bonus, int32_t companyLevel) {
  if (bonus > 0) {
    // More than one step bought: an upgrade on top of the unlock.
    const int steps = RoundToInt(bonus / country.salePercBonus);
    return steps > 1 ? CountryState::UPGRADED : CountryState::UNLOCKED;
  }
  if (companyLevel < country.unlockLevel) return CountryState::LOCKED_BY_LEVEL;
  return CountryState::CAN_UNLOCK;
}

// Row 0 of the history is the home market and country c has row c + 1, which is why kHomeMarket is
// -1: country 2 reads row 3. A number without a row, such as kNoCountry, gives all zeros. Sums are
// kept in 64 bits because many 32-bit revenues may not fit in 32.
std::vector<int64_t> MarketRevenue(const Array2D<int32_t>& history, int which) {
  std::vector<int64_t> values(graph::kDays, 0);
  for (int d = 0; d < graph::kDays && d < history.cols; ++d) {
    if (which == SalesStatistics::kWorldWide) {
      for (int row = 0; row < history.rows; ++row)
        values[static_cast<size_t>(d)] += history(row, d);
    } else if (which + 1 >= 0 && which + 1 < history.rows) {
      values[static_cast<size_t>(d)] = history(which + 1, d);
    }
  }
  return values;
}

SalesStatistics::SalesStatistics(DataManager& data, PanelManager& panels,
                                 const std::vector<CountryItem>& countries,
                                 const SalesStatisticsObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      data_(data),
      panels_(panels),
      countries_(countries),
      ui_(o) {
  for (UiObject* needed : {o.homeButton, o.titleText, o.bonusText, o.countryInfoButton,
                           o.statisticsPanel, o.upgradePopup, o.popupTitle, o.popupText,
                           o.popupNote, o.buyButton, o.closeButton, o.messageText})
    Required(needed, "screen object");
  // Markers and countries are matched by index alone from here on, and UpdateMap reads
  // ui_.countries by the table's index, so unequal counts are refused at once.
  if (ui_.countries.size() != countries_.size())
    throw std::invalid_argument("licensing screen: the map has " +
                                std::to_string(ui_.countries.size()) + " countries, the table " +
                                std::to_string(countries_.size()));
  revenueGraph = std::make_unique<LineGraph>(ui_.graph);
  taps_.push_back(ui_.homeButton->OnTap([this] { SelectCountry(kHomeMarket); }));
  for (size_t c = 0; c < ui_.countries.size(); ++c) {
    const CountryMapObjects& m = ui_.countries[c];
    for (UiObject* needed :
         {m.button, m.lockedShade, m.lockPicture, m.lockedLevel, m.shareBadge, m.selectedRing})
      Required(needed, "map object of country " + std::to_string(c));
    // The index is captured by value, since the loop variable is gone when the tap comes. The
    // handlers also capture this, so the object must stay where it is; copying is deleted in the
    // class.
    taps_.push_back(m.button->OnTap([this, c] { SelectCountry(static_cast<int>(c)); }));
  }
  taps_.push_back(ui_.countryInfoButton->OnTap([this] { ShowCountryInfo(); }));
  taps_.push_back(ui_.buyButton->OnTap([this] { UpgradeCountry(); }));
  taps_.push_back(ui_.closeButton->OnTap([this] { CloseUpgradeCountry(); }));
}

// The order of the tests matters: the sign before the cast, and loaded data before the player is
// read. The save's bonus list is checked separately from the table because it may be shorter. The
// negative market numbers all fail here.
bool SalesStatistics::ValidCountry(int c) const {
  return c >= 0 && static_cast<size_t>(c) < countries_.size() && data_.data &&
         static_cast<size_t>(c) < data_.world.Player().sales->countryBoni.size();
}

int32_t SalesStatistics::Level() const {
  return data_.world.Player().company->GetLevel(data_.world.tables.game.level);
}

// Callers check ValidCountry first; at() throws for a number outside the save's list.
float SalesStatistics::Bonus(int c) const {
  return data_.world.Player().sales->countryBoni.at(static_cast<size_t>(c));
}

int64_t SalesStatistics::StepPrice(int c) const {
  if (!ValidCountry(c)) throw std::out_of_range("licensing: no country " + std::to_string(c));
  return CountryStepCost(data_.world, c);
}

void SalesStatistics::Prepare() {
  ui_.upgradePopup->Hide();
  // Selecting the market already selected switches to the whole world, so storing 0 and then
  // selecting 0 opens the screen on the world view.
  saveLastSelected = 0;
  UpdateMap();
  SelectCountry(0);
}

void SalesStatistics::UpdateMap() {
  if (!data_.data) return;
  const int32_t level = Level();
  for (size_t c = 0; c < countries_.size(); ++c) {
    const CountryItem& country = countries_[c];
    const CountryMapObjects& m = ui_.countries[c];
    // A country the save has no entry for counts as not bought.
    const float bonus = ValidCountry(static_cast<int>(c)) ? Bonus(static_cast<int>(c)) : 0;
    const CountryState state = StateOfCountry(country, bonus, level);
    const bool open = state == CountryState::UNLOCKED || state == CountryState::UPGRADED;
    m.lockedShade->SetActive(!open);
    m.lockPicture->SetActive(!open);
    m.shareBadge->SetActive(open);
    m.lockedLevel->GetText().text =
        state == CountryState::LOCKED_BY_LEVEL ? std::to_string(country.unlockLevel) : "";
    if (!open) {
      m.lockPicture->GetImage().sprite =
          ui_.lockStatusSprites[state == CountryState::LOCKED_BY_LEVEL ? 0 : 1];
      // The badge is hidden for a country not yet bought, so its sprite and text need no update.
      continue;
    }
    m.shareBadge->GetImage().sprite = ui_.badgeSprites[state == CountryState::UPGRADED ? 1 : 0];
    if (UiObject* label = m.shareBadge->Find("label")) label->GetText().text = Percent(bonus);
  }
}

// Shows one market and stores it as the selection. A second tap on the same market goes back to
// the whole world: with 2 stored, selecting 2 continues as kWorldWide. Numbers that are neither a
// market nor a valid country leave the screen as it was.
void SalesStatistics::SelectCountry(int which) {
  if (!data_.data) return;
  if (which != kHomeMarket && which != kWorldWide && !ValidCountry(which)) return;
  ui_.countryInfoButton->Hide();
  ui_.bonusText->GetText().text = "";
  ui_.messageText->GetText().text = "";
  const TextTable& texts = data_.world.tables.texts;
  // A reference to the label's own text, so the assignments below change the screen directly.
  std::string& title = ui_.titleText->GetText().text;
  if (which == saveLastSelected) {
    title = texts.Get("sales.world");
    // Changing the parameter itself lets the message, rings, stored selection and graph below all
    // follow the world view.
    which = kWorldWide;
  } else if (which == kHomeMarket) {
    title = texts.Get("sales.home");
  } else if (which != kWorldWide) {
    const CountryItem& country = countries_[static_cast<size_t>(which)];
    title = country.countryName;
    ui_.countryInfoButton->Show();
    const bool reached = Level() >= country.unlockLevel;
    ui_.countryInfoButton->GetButton().enabled = reached;
    // The caption says what the button does, or why it cannot yet.
    std::string caption = texts.Format("sales.level_needed", {std::to_string(country.unlockLevel)});
    if (reached)
      caption = Bonus(which) > 0 ? texts.Get("sales.upgrade") : texts.Get("sales.unlock");
    if (UiObject* label = ui_.countryInfoButton->Find("label")) label->GetText().text = caption;
    ui_.bonusText->GetText().text = texts.Format("sales.bonus", {Percent(Bonus(which))});
  } else {
    title = texts.Get("sales.world");
  }
  // Both the home market and the whole world are negative, so Bonus is called only for real
  // countries.
  if (which < 0) {
    ui_.messageText->GetText().text = texts.Get("sales.map_hint");
  } else if (Bonus(which) == 0) {
    ui_.messageText->GetText().text = texts.Get("sales.not_sold");
  } else {
    const std::vector<int64_t> days =
        MarketRevenue(data_.world.Player().sales->countryRevenueHistory, which);
    if (std::all_of(days.begin(), days.end(), [](int64_t v) { return v == 0; }))
      ui_.messageText->GetText().text = texts.Get("sales.no_sales");
  }
  ui_.homeRing->SetActive(which == kHomeMarket);
  // For the world view no index equals -2, so all country rings go out.
  for (size_t c = 0; c < ui_.countries.size(); ++c)
    ui_.countries[c].selectedRing->SetActive(static_cast<int>(c) == which);
  saveLastSelected = which;
  ui_.statisticsPanel->Show();
  DrawRevenue(which);
}

void SalesStatistics::DrawRevenue(int country) {
  if (!data_.data) return;
  const ScaledGraph g =
      ScaleGraph(MarketRevenue(data_.world.Player().sales->countryRevenueHistory, country), "$");
  revenueGraph->ShowScale(g);
  // The legend reuses the title on screen, so SelectCountry must set the title before it draws the
  // revenue.
  revenueGraph->SetLegend(ui_.titleText->GetText().text + ", last 30 days", graph::kLineColor);
  DrawLines(g.points, graph::kLineColor, 0);
}

void SalesStatistics::DrawLines(const std::vector<Vec2>& pricePoints, Color lineColor,
                                int anchorIndex) {
  if (anchorIndex != 0) return;  // the screen has one graph
  revenueGraph->DrawLines(pricePoints, lineColor);
}

void SalesStatistics::ShowCountryInfo() {
  const int c = saveLastSelected;
  if (!ValidCountry(c)) return;
  const CountryItem& country = countries_[static_cast<size_t>(c)];
  const float bonus = Bonus(c);
  const TextTable& texts = data_.world.tables.texts;
  if (bonus > 0) {
    ui_.popupTitle->GetText().text =
        texts.Format("sales.popup.upgrade.title", {country.countryName});
    // Shows the total the player would have after buying: a step of 0.05 on top of 0.05 is shown
    // as 10%.
    ui_.popupText->GetText().text =
        texts.Format("sales.popup.upgrade.text", {Percent(country.salePercBonus + bonus)});
  } else {
    ui_.popupTitle->GetText().text =
        texts.Format("sales.popup.unlock.title", {country.countryName});
    ui_.popupText->GetText().text = texts.Format(
        "sales.popup.unlock.text", {Percent(country.salePercBonus), Percent(country.grossingPerc)});
  }
  // The same kind of step is checked here and bought in UpgradeCountry. When the check fails the
  // pop-up still opens, with the buy button disabled and the reason in the note.
  const CommandCheck check = CheckBuyCountryStep(data_.world, c);
  if (UiObject* label = ui_.buyButton->Find("label"))
    label->GetText().text = FormatMoney(StepPrice(c));
  ui_.buyButton->GetButton().enabled = check.ok;
  ui_.popupNote->GetText().text = check.ok ? "" : check.reason;
  ui_.upgradePopup->Show();
}

bool SalesStatistics::UpgradeCountry() {
  const int c = saveLastSelected;
  if (!ValidCountry(c)) return false;
  const CountryItem& country = countries_[static_cast<size_t>(c)];
  // Read before the purchase, because afterwards the bonus is above 0 in both cases and the
  // message could not tell an unlock from an upgrade.
  const bool unlocking = Bonus(c) == 0;
  // The button is closed when it cannot be bought; a stale tap must not buy anyway.
  const CommandResult bought = DoBuyCountryStep(data_.world, c);
  if (!bought) return false;
  // Taken from the result, since StepPrice would now give the price of the next step.
  const int64_t cost = bought.paid;
  CloseUpgradeCountry();
  // The map shows the new state at once rather than on the next visit.
  UpdateMap();
  // Clears the selection first; otherwise selecting c again would count as a second tap and switch
  // to the whole world.
  saveLastSelected = kNoCountry;
  SelectCountry(c);
  // Written after SelectCountry, which clears the message and may put its own there.
  ui_.messageText->GetText().text = country.countryName + (unlocking ? " unlocked" : " upgraded") +
                                    " for " + FormatMoney(cost) + ".";
  return true;
}

// Only hides the pop-up; the selected country stays selected.
void SalesStatistics::CloseUpgradeCountry() { ui_.upgradePopup->Hide(); }

}  // namespace kt
