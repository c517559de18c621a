/*
 * Runs the snack market screen on top of the food commands: a check decides which buttons are
 * enabled, a command changes the world, and the widgets are then redrawn from the world. Showing
 * the screen calls Refresh, which closes both pop-ups and rebuilds the list through ShowFoodItems.
 * The buy pop-up works on saveItem and currentBuyAmount, from which CheckMoney derives its total,
 * labels and button states. The wholesale cart is worked out during a list rebuild and kept, so
 * the purchase uses the same cart whose price is on the button.
 */
#include "theatres/buy_food.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "commands/food_commands.h"
#include "platform/format.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/world_rules.h"

namespace kt {

namespace {
const char* const kNoCart = "---";

Text& TextOf(UiObject* o) { return o->GetText(); }

void SetCaption(UiObject* button, const std::string& text) {
  // A button without a "label" child is left as it is.
  if (UiObject* label = button->Find("label")) label->GetText().text = text;
}

// A whole number and nothing else; no sign, blanks or fractions.
bool ParseWhole(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  // Parsing stops at the first character that doesn't fit, so "12a" and "1.5" leave ptr short of
  // the end and fail, and a number too large for 64 bits sets ec. A leading minus does parse,
  // which is why InputChanged also tests for values below zero.
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

BuyFood::BuyFood(DataManager& dataManager, TimeManager& clock, Scheduler& routines,
                 const BuyFoodObjects& objects)
    : ShownWatcher(Required(objects.panel, "panel")),
      allItems(Required(objects.itemContainer, "item list"),
               Required(objects.rowTemplate, "row template")),
      dataManager_(dataManager),
      clock_(clock),
      routines_(routines),
      ui_(objects) {
  taps_.push_back(
      Required(ui_.capacityButton, "capacity button").OnTap([this] { ShowCapacityPopup(); }));
  taps_.push_back(Required(ui_.unlockButton, "unlock button").OnTap([this] { UnlockMarket(); }));
  taps_.push_back(
      Required(ui_.wholesaleButton, "wholesale button").OnTap([this] { BuyWholesale(); }));
  taps_.push_back(Required(ui_.plusButton, "plus button").OnTap([this] { IncreaseNumber(); }));
  taps_.push_back(Required(ui_.minusButton, "minus button").OnTap([this] { DecreaseNumber(); }));
  taps_.push_back(Required(ui_.buyButton, "buy button").OnTap([this] { BuySelectedAmount(); }));
  taps_.push_back(
      Required(ui_.closeBuyButton, "close button").OnTap([this] { CloseItemBuyPopup(); }));
  taps_.push_back(Required(ui_.upgradeButton, "upgrade button").OnTap([this] { DoUpgrade(); }));
  taps_.push_back(
      Required(ui_.closeCapacityButton, "close button").OnTap([this] { CloseCapacityPopup(); }));
  // This callback holds a bare pointer to the screen, so the destructor has to take it off the
  // field again.
  Required(ui_.amountField, "amount field").GetInput().onEndEdit = [this](const std::string&) {
    InputChanged();
  };
}

BuyFood::~BuyFood() {
  // Rebuilds queued with Later capture this and use it as their owner; one that ran after
  // destruction would touch a dead object.
  routines_.StopAll(this);
  if (ui_.amountField->input) ui_.amountField->input->onEndEdit = nullptr;
}

float BuyFood::Inflation() const {
  return InflationAt(dataManager_.data->time, dataManager_.world.tables.game.inflation);
}

int32_t BuyFood::FreeCapacity() const {
  return dataManager_.world.Player().food->GetFreeCapacity();
}

const TextTable& BuyFood::Texts() const { return dataManager_.world.tables.texts; }

const FoodMarketConfig& BuyFood::Market() const { return dataManager_.world.tables.food.market; }

int32_t BuyFood::StockOf(const FoodConfigItem& item) const {
  return dataManager_.world.Player().food->foodAvailable.at(static_cast<size_t>(item.index));
}

void BuyFood::Refresh() {
  const PlayerData& player = dataManager_.world.Player();
  ui_.buyPopup->Hide();
  ui_.capacityPopup->Hide();
  // The offer and the market block exclude each other: one flag shows one and hides the other.
  ui_.unlockOffer->SetActive(!player.unlockedMarket);
  ui_.marketBlock->SetActive(player.unlockedMarket);
  if (!player.unlockedMarket)
    ui_.unlockButton->GetButton().enabled = CheckUnlockFoodMarket(dataManager_.world).ok;
  ShowFoodItems();
}

// Clearing destroys the rows, so code reached from a row's own tap must queue this method and not
// call it directly.
void BuyFood::ShowFoodItems() {
  allItems.Clear();
  const PlayerData& player = dataManager_.world.Player();
  const FoodData& food = *player.food;
  for (const FoodConfigItem& item : dataManager_.world.tables.food.foodItems) {
    allItems.Add(dataManager_)
        .FillItem(item, StockOf(item),
                  [this](const FoodConfigItem& i, FoodActionType t) { FoodAction(i, t); });
  }
  TextOf(ui_.storageText).text = Texts().Format(
      "food.storage.used", {FormatN0(food.GetAllFoodCount()), FormatN0(food.storageCapacity)});
  // While the market is locked its block is hidden, so the cart and the wholesale button keep
  // their last state.
  if (!player.unlockedMarket) return;
  CalculateMarketCart();
  Button& wholesale = ui_.wholesaleButton->GetButton();
  // A cart that costs nothing has nothing to buy, so the button shows dashes and is off. Otherwise
  // it shows the price even when the check refuses the purchase, and only the enabled state
  // differs.
  if (itemTotalCost <= 0) {
    SetCaption(ui_.wholesaleButton, kNoCart);
    wholesale.enabled = false;
  } else {
    SetCaption(ui_.wholesaleButton, FormatMoney(itemTotalCost));
    wholesale.enabled = CheckWholesale(dataManager_.world, {itemsToBuy, itemTotalCost}).ok;
  }
}

// Does nothing unless the panel is visible, as OnShown redraws it anyway. The redraw is queued
// under this object as owner, so the destructor can cancel it.
void BuyFood::ShowSoldStock() {
  if (!ui_.panel->ActiveInHierarchy()) return;
  routines_.Later(
      [this] {
        ShowFoodItems();
        // Sold stock frees storage, so an open buy pop-up needs new figures too: with 20 chosen
        // and the free space going from 30 to 50, the room left goes from 10 to 30.
        if (ui_.buyPopup->ActiveSelf()) CheckMoney();
      },
      this);
}

void BuyFood::FoodAction(const FoodConfigItem& actionItem, FoodActionType actionType) {
  switch (actionType) {
    case FoodActionType::BUYFOOD:
      ShowItemBuyPopup(actionItem);
      break;
    case FoodActionType::INCPRICE:
      ChangeFoodPrice(actionItem, true);
      break;
    case FoodActionType::DECPRICE:
      ChangeFoodPrice(actionItem, false);
      break;
  }
}

void BuyFood::ChangeFoodPrice(const FoodConfigItem& toChange, bool increase) {
  // The result isn't needed here: changed or not, the price is read again from the world when the
  // list is rebuilt.
  DoChangeFoodPrice(dataManager_.world, toChange.index, increase);
  // The tap came from a row of the list: rebuild it once the tap is over.
  routines_.Later([this] { ShowFoodItems(); }, this);
}

void BuyFood::WriteAmount() {
  // While the flag is set InputChanged returns at once, so text written by the code is not taken
  // for typing, which would call back into this method.
  blockChange = true;
  ui_.amountField->GetInput().text = std::to_string(currentBuyAmount);
  blockChange = false;
}

void BuyFood::ShowItemBuyPopup(const FoodConfigItem& toShow) {
  currentBuyAmount = 0;
  WriteAmount();
  ui_.buyPopup->Show();
  TextOf(ui_.popupTitle).text = Texts().Format("food.buy.title", {toShow.itemName});
  ui_.buyButton->GetButton().enabled = false;
  // The item is copied, so the pop-up keeps it while the list behind is rebuilt. It must be set
  // before CheckMoney, which looks up price and stock by its index.
  saveItem = toShow;
  TextOf(ui_.totalText).text = "0$";
  TextOf(ui_.unitPriceText).text =
      Texts().Format("food.buy.unit_price", {FormatMoneyCents(FoodUnitPrice(toShow, Inflation()))});
  CheckMoney();
}

void BuyFood::CheckMoney() {
  // The check only asks what the purchase would cost and whether it is allowed; nothing is bought
  // until BuySelectedAmount.
  const CommandCheck check = CheckBuyFood(dataManager_.world, saveItem.index, currentBuyAmount);
  const int32_t free = FreeCapacity();
  TextOf(ui_.totalText).text = FormatMoney(check.price);
  ui_.buyButton->GetButton().enabled = check.ok;
  // Plus stays on while one more whole grid step fits. With a grid of 10 and 35 free, an amount of
  // 20 leaves it on (35 >= 30) and an amount of 30 turns it off (35 < 40).
  ui_.plusButton->GetButton().enabled = free >= currentBuyAmount + Market().amountGrid;
  // A typed amount may be more than fits (the buy button then stays off), and an edited save can
  // hold more than the storage: what is left is never below none.
  TextOf(ui_.capacityLeftText).text = Texts().Format(
      "food.buy.capacity_left", {std::to_string(std::max(free - currentBuyAmount, 0))});
  TextOf(ui_.popupStockText).text =
      Texts().Format("food.buy.in_stock", {FormatN0(StockOf(saveItem))});
}

void BuyFood::InputChanged() {
  if (blockChange) return;
  int64_t typed = 0;
  // Anything but an amount in range puts the previous amount back, so the field never shows a
  // number other than the one that would be bought.
  if (ParseWhole(ui_.amountField->GetInput().text, typed) && typed >= 0 &&
      typed <= Market().maxTypedAmount) {
    // Integer division rounds down to the grid: with a grid of 10, a typed 47 becomes 4 * 10 = 40.
    // The range test above comes first so that the narrowing cast can't cut off a large number.
    currentBuyAmount = static_cast<int32_t>(typed) / Market().amountGrid * Market().amountGrid;
    // Written back even for a valid entry, since rounding may have changed it.
    WriteAmount();
    CheckMoney();
    return;
  }
  WriteAmount();
}

void BuyFood::IncreaseNumber() {
  if (currentBuyAmount > Market().maxTypedAmount - Market().amountGrid + 1) return;
  // The last step shrinks to the room that is left: with a button step of 100 and 250 free, the
  // amount goes 100, 200, 250. A typed amount above the free space makes the step negative, and
  // the next line then leaves it alone.
  const int32_t step = std::min(Market().buttonStep, FreeCapacity() - currentBuyAmount);
  if (step <= 0) return;
  currentBuyAmount += step;
  WriteAmount();
  CheckMoney();
}

void BuyFood::DecreaseNumber() {
  if (currentBuyAmount < Market().amountGrid) return;
  // Clamped at zero, so 30 less a step of 100 gives 0 and not -70.
  currentBuyAmount = std::max(currentBuyAmount - Market().buttonStep, 0);
  WriteAmount();
  CheckMoney();
}

void BuyFood::BuySelectedAmount() {
  // The button is the guard: enabled only for an amount that fits the money and the storage.
  if (!ui_.buyButton->GetButton().enabled || !ui_.buyPopup->ActiveSelf()) return;
  // If the command refuses, the pop-up stays open with the chosen amount untouched.
  if (!DoBuyFood(dataManager_.world, saveItem.index, currentBuyAmount)) return;
  clock_.CheckNotifications();
  ui_.buyPopup->Hide();
  ShowFoodItems();
}

void BuyFood::CloseItemBuyPopup() {
  ui_.buyPopup->Hide();
  ShowFoodItems();
}

int32_t BuyFood::CapacityAddAmount() const {
  // The kt:: prefix is needed: inside the class the plain name finds this member, which hides the
  // free function that does the calculation.
  return kt::CapacityAddAmount(dataManager_.world.Player().food->storageCapacity,
                               dataManager_.world.tables.food.storage);
}

int64_t BuyFood::CapacityUpgradePrice() const {
  return kt::CapacityUpgradePrice(dataManager_.world.Player().food->storageCapacity,
                                  dataManager_.world.tables.food.storage);
}

void BuyFood::ShowCapacityPopup() {
  const int32_t capacity = dataManager_.world.Player().food->storageCapacity;
  const int32_t add = CapacityAddAmount();
  const int64_t price = CapacityUpgradePrice();
  ui_.capacityPopup->Show();
  // With a capacity of 500 and 100 to add, the second line reads "500 +100 = 600".
  TextOf(ui_.capacityInfo).text = "Upgrade:\n" + FormatN0(capacity) + " +" + std::to_string(add) +
                                  " = " + FormatN0(capacity + add);
  SetCaption(ui_.upgradeButton, FormatMoney(price));
  ui_.upgradeButton->GetButton().enabled = CheckEnlargeStorage(dataManager_.world).ok;
}

void BuyFood::DoUpgrade() {
  if (!ui_.upgradeButton->GetButton().enabled || !ui_.capacityPopup->ActiveSelf()) return;
  if (!DoEnlargeStorage(dataManager_.world)) return;
  ShowFoodItems();
  // Showing the pop-up again works out the next enlargement from the new capacity, so several can
  // be bought in a row without closing it.
  ShowCapacityPopup();
}

void BuyFood::CloseCapacityPopup() {
  ui_.capacityPopup->Hide();
  ShowFoodItems();
}

void BuyFood::UnlockMarket() {
  // The enabled test comes first, so a disabled button never reaches the command.
  if (!ui_.unlockButton->GetButton().enabled || !DoUnlockFoodMarket(dataManager_.world)) return;
  ui_.unlockOffer->Hide();
  ui_.marketBlock->Show();
  // Needed for more than the rows: ShowFoodItems skips the cart while the market is locked, so
  // this call prepares the wholesale button.
  ShowFoodItems();
}

void BuyFood::CalculateMarketCart() {
  MarketCart cart = WholesaleCart(dataManager_.world);
  // Amounts and cost come from one cart and must be replaced together, as BuyWholesale passes them
  // on as a pair.
  itemsToBuy = std::move(cart.itemsToBuy);
  itemTotalCost = cart.itemTotalCost;
}

void BuyFood::BuyWholesale() {
  if (!ui_.wholesaleButton->GetButton().enabled ||
      !DoWholesale(dataManager_.world, {itemsToBuy, itemTotalCost}))
    return;
  // The redraw also recalculates the cart, so the amounts just bought are not offered again.
  ShowFoodItems();
  clock_.CheckNotifications();
}

}  // namespace kt
