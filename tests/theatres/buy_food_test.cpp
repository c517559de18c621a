/*
 * Drives the food screen of a started game and compares the game data, the texts and buttons on
 * screen and the save file after an action. Tests write stock, capacity, money or prices straight
 * into the player's data, then open or refill the screen so that it reads them. Actions are tapped
 * or called on the screen object; the direct calls also reach the guards behind disabled buttons.
 * The estimate, capacity and wholesale rules are checked as plain functions too, with the shipped
 * tables and with small altered ones.
 */
#include "theatres/buy_food.h"

#include <gtest/gtest.h>

#include "commands/food_rules.h"
#include "platform/format.h"
#include "platform/input.h"
#include "sim/hourly_world.h"
#include "state/config_tables.h"
#include "theatre_fixture.h"

namespace kt {
namespace {

constexpr PanelType kFood = PanelType::BUYFOOD;

// The helpers return live references into the scene and the player's data, so a write through
// Storage() changes the running game at once.
struct BuyFoodTest : testing::TheatreFixture {
  BuyFood& Food() { return scene->Get<BuyFood>(); }
  FoodData& Storage() { return *Player().food; }
  UiObject& Row(int i) { return Get(kFood, "itemList/itemContainer/row" + std::to_string(i)); }
  // The result of FindDescendant is used unchecked, so part must name an object that the row
  // really has.
  std::string RowText(int i, const char* part) {
    return Row(i).FindDescendant(part)->GetText().text;
  }
  // A wrong path throws with its name, which fails the test readably instead of following a null
  // pointer.
  UiObject& Popup(const std::string& path) {
    UiObject* o = Panel(kFood).Find("buyPopup/card/" + path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  void Open() {
    Panels().ShowPanelInstant(static_cast<int>(kFood));
    Frames(1);
  }
  // Assigning the text is a plain write, so InputChanged is called by hand to parse it, limit it
  // and write the accepted amount back into the field.
  void Type(const std::string& text) {
    Popup("amountField").GetInput().text = text;
    Food().InputChanged();
  }
  const FoodConfigItem& Item(int i) { return scene->Tables().food.foodItems.at(i); }
};

TEST_F(BuyFoodTest, ANewGameShowsAnEmptyStorageAndLocksItemsAboveTheCompanyLevel) {
  Open();
  EXPECT_EQ(TextOf(kFood, "storage/storageText"), "Storage used: 0/250");
  // Locked items get a row as well, so the list is as long as the table and a row's index is also
  // the item's index in it.
  ASSERT_EQ(Food().allItems.size(), scene->Tables().food.foodItems.size());
  // Popcorn, unlocked at level 1: its picture, price and estimate at the start price.
  EXPECT_EQ(RowText(0, "itemName"), "Popcorn");
  EXPECT_EQ(Row(0).Find("foodIcon")->GetImage().sprite, "food/popcorn");
  EXPECT_EQ(RowText(0, "priceText"), "3.20$");
  EXPECT_EQ(RowText(0, "stockText"), "In stock: 0");
  EXPECT_EQ(RowText(0, "soldText"), "Sold: 100%");
  EXPECT_FALSE(Row(0).FindDescendant("unlockText")->ActiveSelf());
  // Candy waits for level 3.
  EXPECT_EQ(Row(2).Find("foodIcon")->GetImage().sprite, "food/locked");
  EXPECT_EQ(RowText(2, "soldText"), "Sold: ??");
  EXPECT_EQ(RowText(2, "unlockText"), "Level 3");
  for (const char* b : {"BuyMore", "IncPrice", "DecPrice"})
    EXPECT_FALSE(Row(2).Find(b)->GetButton().enabled);
  // Called past the disabled buttons, a locked row still does nothing.
  const int32_t price = Storage().foodSellingPrice[2];
  // These calls skip the button check, so the row itself has to refuse them; otherwise a locked
  // item's price would move or its pop-up would open.
  Food().allItems[2].IncPrice();
  Food().allItems[2].BuyMore();
  Frames(1);
  EXPECT_EQ(Storage().foodSellingPrice[2], price);
  EXPECT_FALSE(Panel(kFood).Find("buyPopup")->ActiveSelf());
}

// Up to the target price everything sells, and above it the estimate falls: 350 cents gives 100 %,
// 450 gives 43 % and 2000 gives 0 %. Inflation makes the same price look cheaper to customers, so
// 700 cents rises from 10 % to 12 % at a factor of 1.07.
TEST_F(BuyFoodTest, TheSaleEstimateFollowsTheShowsDemandCurve) {
  const ShowConfig& shows = scene->Tables().shows;
  const FoodConfigItem& popcorn = Item(0);  // target 350 cents
  struct Case {
    int32_t cents;
    float inflation;
    int32_t percent;
  } cases[] = {{100, 1, 100}, {350, 1, 100}, {450, 1, 43},
               {700, 1, 10},  {2000, 1, 0},  {700, 1.07f, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cents);
    EXPECT_EQ(FoodSoldPercent(popcorn, c.cents, c.inflation, shows), c.percent);
  }
}

// A step is cut off at the limits: 1990 goes up to 2000, and 5 goes down to 0, not to -5. A price
// already past the top, such as 2005, is left alone by an increase and is not pulled back to 2000.
TEST_F(BuyFoodTest, SellingPricesMoveInTenCentStepsBetweenZeroAndTwentyDollars) {
  Open();
  struct Case {
    int32_t from;
    bool increase;
    int32_t to;
  } cases[] = {{320, true, 330}, {320, false, 310}, {2000, true, 2000}, {1990, true, 2000},
               {0, false, 0},    {10, false, 0},    {5, false, 0},      {2005, true, 2005}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Storage().foodSellingPrice[0] = c.from;
    Food().ChangeFoodPrice(Item(0), c.increase);
    Frames(1);
    EXPECT_EQ(Storage().foodSellingPrice[0], c.to);
    EXPECT_EQ(Saved()->player->food->foodSellingPrice[0], c.to);
  }
  // The row's arrows do the same, and the list shows the new price.
  Storage().foodSellingPrice[1] = 220;
  // The price above was written behind the screen's back, so the rows are filled again before one
  // of their arrows is tapped.
  Food().ShowFoodItems();
  ASSERT_TRUE(Input::Tap(*Row(1).Find("IncPrice")));
  Frames(1);
  EXPECT_EQ(Storage().foodSellingPrice[1], 230);
  EXPECT_EQ(RowText(1, "priceText"), "2.30$");
}

TEST_F(BuyFoodTest, TheAmountFieldTakesWholeNumbersUpTo4999OnTheTenUnitGrid) {
  // Far more room than the largest amount, so that the limits seen here come from the field and
  // not from the storage.
  Storage().storageCapacity = 10'000;
  Open();
  Food().ShowItemBuyPopup(Item(0));
  EXPECT_EQ(Popup("popupTitle").GetText().text, "Buy Popcorn");
  EXPECT_EQ(Popup("unitPriceText").GetText().text, "Item price: 0.80$");
  EXPECT_FALSE(Popup("BuySelectedAmount").GetButton().enabled);  // nothing chosen yet
  struct Case {
    const char* typed;
    int32_t amount;
  } cases[] = {{"1234", 1230}, {"5000", 1230}, {"7", 0},   {"4999", 4990},
               {"abc", 4990},  {"-20", 4990},  {"", 4990}, {"0", 0}};
  // The cases run in order and build on each other, because refused text keeps the amount before
  // it: "5000" leaves the 1230 of "1234", and "abc", "-20" and an empty field leave 4990. Accepted
  // text is rounded down to tens, so "7" becomes 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.typed);
    EXPECT_EQ(Food().currentBuyAmount, c.amount);
    EXPECT_EQ(Popup("amountField").GetInput().text, std::to_string(c.amount));
  }
  Type("1230");
  // 1230 units at 0.80$ cost 984$, and 10,000 - 1230 leaves 8770.
  EXPECT_EQ(Popup("totalText").GetText().text, "984$");
  EXPECT_EQ(Popup("capacityLeftText").GetText().text, "Capacity left:8770");
}

// What is left is never below none: not for an amount typed past the free room, nor for a storage
// an edited save overfilled. The buy button stays off for what does not fit.
TEST_F(BuyFoodTest, CapacityLeftNeverReadsNegative) {
  struct Case {
    int32_t stock, capacity;
    const char* typed;
    const char* left;
    bool buyable;
  } cases[] = {
      {0, 250, "240", "Capacity left:10", true},   {0, 250, "250", "Capacity left:0", true},
      {0, 250, "260", "Capacity left:0", false},   {0, 250, "1000", "Capacity left:0", false},
      {200, 250, "100", "Capacity left:0", false}, {300, 250, "0", "Capacity left:0", false},
      {300, 250, "10", "Capacity left:0", false},
  };
  // Plenty of money, so that only the room and the amount decide whether the button is on.
  SetMoney(1'000'000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " with " + std::to_string(c.stock) + "/" +
                 std::to_string(c.capacity));
    Storage().foodAvailable.assign(Storage().foodAvailable.size(), 0);
    // The stock is soda while popcorn is being bought, which shows that the room is shared by all
    // items: 200 soda and 100 typed would leave -50 of 250, shown as 0.
    Storage().foodAvailable[1] = c.stock;
    Storage().storageCapacity = c.capacity;
    Open();
    Food().ShowItemBuyPopup(Item(0));
    Type(c.typed);
    EXPECT_EQ(Popup("capacityLeftText").GetText().text, c.left);
    EXPECT_EQ(Popup("BuySelectedAmount").GetButton().enabled, c.buyable);
  }
}

// Plus adds no more than the free room, so with 30 units free one press goes from 0 to 30. Minus
// takes 50 and stops at zero: 120 becomes 70, and 40 becomes 0.
TEST_F(BuyFoodTest, PlusAndMinusStayWithinTheFreeStorage) {
  Storage().foodAvailable[1] = 220;  // 30 units free
  Open();
  Food().ShowItemBuyPopup(Item(0));
  Food().IncreaseNumber();
  EXPECT_EQ(Food().currentBuyAmount, 30);
  EXPECT_FALSE(Popup("IncreaseNumber").GetButton().enabled);  // 30 + 10 is above the 30 free
  EXPECT_EQ(Popup("capacityLeftText").GetText().text, "Capacity left:0");
  Food().IncreaseNumber();
  EXPECT_EQ(Food().currentBuyAmount, 30);

  Storage().foodAvailable[1] = 0;
  Type("40");
  Food().DecreaseNumber();
  EXPECT_EQ(Food().currentBuyAmount, 0);
  Food().DecreaseNumber();
  EXPECT_EQ(Food().currentBuyAmount, 0);
  Type("120");
  Food().DecreaseNumber();
  EXPECT_EQ(Food().currentBuyAmount, 70);
}

TEST_F(BuyFoodTest, BuyingStockPaysItsRoundedPriceSavesAndClearsTheFoodMarker) {
  // Declared before the subscription whose callback writes to it by reference, so it is destroyed
  // after the subscription.
  AttentionMarkers markers{};
  Subscription watch =
      scene->Clock().onMarkers.Subscribe([&](const AttentionMarkers& m) { markers = m; });
  SetMoney(1'000);
  Open();
  // Publishes the markers once by hand to get a known starting state. The later changes are
  // checked without such a call, so the purchase has to publish them itself.
  scene->Clock().CheckNotifications();
  EXPECT_TRUE(markers[0]);

  Food().ShowItemBuyPopup(Item(1));  // soda, 0.5$ a unit
  Type("150");
  EXPECT_EQ(Popup("totalText").GetText().text, "75$");
  ASSERT_TRUE(Popup("BuySelectedAmount").GetButton().enabled);
  Food().BuySelectedAmount();
  // 150 units at 0.50$ cost 75$, which takes the money from 1,000 to 925. The 100 popcorn bought
  // further down cost 80$ and leave 845.
  EXPECT_EQ(Storage().foodAvailable[1], 150);
  EXPECT_EQ(Player().Money(), 925);
  EXPECT_FALSE(Panel(kFood).Find("buyPopup")->ActiveSelf());
  EXPECT_EQ(TextOf(kFood, "storage/storageText"), "Storage used: 150/250");
  EXPECT_EQ(RowText(1, "stockText"), "In stock: 150");
  EXPECT_EQ(Saved()->player->food->foodAvailable[1], 150);
  EXPECT_TRUE(markers[0]);  // popcorn is still out

  Food().ShowItemBuyPopup(Item(0));
  Type("100");
  Food().BuySelectedAmount();
  EXPECT_EQ(Player().Money(), 845);
  // Both items unlocked at this level are now in stock, which is what turns the marker off; one of
  // them alone was not enough.
  EXPECT_FALSE(markers[0]);

  // Too little money or room: the button stays off and the purchase does nothing.
  SetMoney(10);
  Food().ShowItemBuyPopup(Item(0));
  Type("0");
  // 150 soda and 100 popcorn fill the 250 units, so plus has nothing to add.
  Food().IncreaseNumber();  // nothing is free any more
  EXPECT_EQ(Food().currentBuyAmount, 0);
  // Makes room for 100 units again, so that money is the only thing that can block the next
  // purchase.
  Storage().foodAvailable[0] = 0;
  Type("100");
  EXPECT_FALSE(Popup("BuySelectedAmount").GetButton().enabled);  // 80$ but 10$ in hand
  // Called past the disabled button: the purchase checks the money again and must change neither
  // stock nor money.
  Food().BuySelectedAmount();
  EXPECT_EQ(Storage().foodAvailable[0], 0);
  EXPECT_EQ(Player().Money(), 10);
}

TEST_F(BuyFoodTest, AnOpenScreenShowsTheStockAShowLeft) {
  Storage().foodAvailable[0] = 100;
  Player().GetTheatreByID(0)->shownMovieID = 555;
  Game().time = 9;  // the next hour opens the 10 am show
  Open();
  Food().ShowItemBuyPopup(Item(0));
  ASSERT_EQ(RowText(0, "stockText"), "In stock: 100");

  // One game hour of real time, then the pass with its show.
  const int64_t passes = scene->Clock().PassesFinished();
  Game().lastUpdate = fakes.clock.ticks - 80 * kTicksPerSecond;
  // Waits for a new pass that has also stopped calculating. The 400 frames only keep a stuck clock
  // from hanging the test; the check on the stock below then reports it.
  for (int i = 0;
       i < 400 && !(scene->Clock().PassesFinished() > passes && !scene->Clock().Calculating()); ++i)
    Frames(1);
  Frames(2);
  const int32_t left = Storage().foodAvailable[0];
  // Without a sale the texts would match even on a screen that never updated, so the stock must
  // have dropped first.
  ASSERT_LT(left, 100) << "the show sold no popcorn";
  EXPECT_EQ(RowText(0, "stockText"), "In stock: " + std::to_string(left));
  EXPECT_EQ(TextOf(kFood, "storage/storageText"), "Storage used: " + std::to_string(left) + "/250");
  EXPECT_EQ(Popup("popupStockText").GetText().text, "In stock: " + std::to_string(left));
  EXPECT_EQ(Popup("capacityLeftText").GetText().text,
            "Capacity left:" + std::to_string(250 - left));
}

// The step grows with the storage, and so does its price: 100 units for 3,400$ at 250, but 200
// units for 11,600$ at 750.
TEST_F(BuyFoodTest, TheStorageGrowsInStepsThatCostMoreEachTime) {
  struct Step {
    int32_t capacity, added;
    int64_t price;
  } steps[] = {
      {250, 100, 3400}, {350, 100, 5000}, {450, 150, 6600}, {600, 150, 9100}, {750, 200, 11600}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.capacity);
    EXPECT_EQ(CapacityAddAmount(s.capacity, scene->Tables().food.storage), s.added);
    EXPECT_EQ(CapacityUpgradePrice(s.capacity, scene->Tables().food.storage), s.price);
  }
  // A tuned table: 100 units at 5 $ a unit, whatever the storage.
  const FoodStorageConfig flat{1, 0, 1, 1, 100, 1, 5, 1};
  EXPECT_EQ(CapacityAddAmount(250, flat), 100);
  EXPECT_EQ(CapacityUpgradePrice(250, flat), 1'250);

  // Exactly the first two prices, 3,400 + 5,000, so that the second upgrade can just be paid after
  // the first.
  SetMoney(8'400);
  Open();
  Food().ShowCapacityPopup();
  UiObject& popup = *Panel(kFood).Find("capacityPopup/card");
  EXPECT_EQ(popup.Find("capacityInfo")->GetText().text, "Upgrade:\n250 +100 = 350");
  EXPECT_EQ(popup.Find("DoUpgrade/label")->GetText().text, "3,400$");
  Food().DoUpgrade();
  EXPECT_EQ(Storage().storageCapacity, 350);
  EXPECT_EQ(Player().Money(), 5'000);
  EXPECT_EQ(Saved()->player->food->storageCapacity, 350);
  // The pop-up stays with the next step, which the player can just afford.
  EXPECT_EQ(popup.Find("capacityInfo")->GetText().text, "Upgrade:\n350 +100 = 450");
  EXPECT_TRUE(popup.Find("DoUpgrade")->GetButton().enabled);
  EXPECT_EQ(TextOf(kFood, "storage/storageText"), "Storage used: 0/350");
  // One dollar under the price of 5,000$. The pop-up is shown again to work out its button anew,
  // and the upgrade called past that button must still be refused.
  SetMoney(4'999);
  Food().ShowCapacityPopup();
  EXPECT_FALSE(popup.Find("DoUpgrade")->GetButton().enabled);
  Food().DoUpgrade();
  EXPECT_EQ(Storage().storageCapacity, 350);
}

TEST_F(BuyFoodTest, TheWholesaleMarketUnlocksOnceFor200000Dollars) {
  SetMoney(199'999);
  Open();
  EXPECT_TRUE(Get(kFood, "market/unlockOffer").ActiveSelf());
  EXPECT_FALSE(Get(kFood, "market/marketBlock").ActiveSelf());
  EXPECT_FALSE(Enabled(kFood, "market/unlockOffer/UnlockMarket"));
  EXPECT_EQ(TextOf(kFood, "market/unlockOffer/UnlockMarket/label"), "Unlock 200,000$")
      << "the button says what it does, not only the price";
  // One dollar short and called past the disabled button, so the unlock has to check the money
  // itself.
  Food().UnlockMarket();
  EXPECT_FALSE(Player().unlockedMarket);

  SetMoney(200'000);
  // The new money was written straight into the data, so the screen is refreshed before its button
  // is read.
  Food().Refresh();
  ASSERT_TRUE(Enabled(kFood, "market/unlockOffer/UnlockMarket"));
  Food().UnlockMarket();
  EXPECT_TRUE(Player().unlockedMarket);
  EXPECT_EQ(Player().Money(), 0);
  EXPECT_TRUE(Saved()->player->unlockedMarket);
  EXPECT_FALSE(Get(kFood, "market/unlockOffer").ActiveSelf());
  EXPECT_TRUE(Get(kFood, "market/marketBlock").ActiveSelf());
  Food().UnlockMarket();  // once only
  EXPECT_EQ(Player().Money(), 0);
}

// The free room is split in proportion to the sell-to percentages: 250 x 35 / 75 is 116.67 and 250
// x 40 / 75 is 133.33, both rounded down. Locked items get no entry in the cart.
TEST_F(BuyFoodTest, TheWholesaleCartFillsTheStorageByEachItemsShare) {
  // Popcorn sells to 35 %, soda to 40 %: of 250 free units 116 and 133, and the unit left by
  // rounding goes to soda.
  MarketCart cart = CalculateMarketCart(scene->Tables().food.foodItems, Storage(), 1, 1);
  ASSERT_EQ(cart.itemsToBuy.size(), 2u);
  EXPECT_EQ(cart.itemsToBuy[0], 116);
  EXPECT_EQ(cart.itemsToBuy[1], 134);
  // The three parts are rounded separately and then added, giving 159. Soda's 134 units priced
  // together would be 67$ and make it 160.
  EXPECT_EQ(cart.itemTotalCost, 93 + 66 + 0);  // 92.8, 66.5 (to even) and 0.5 (to even)

  // Popcorn holds more than its share: it gets nothing and the room goes to soda.
  Storage().foodAvailable[0] = 200;
  cart = CalculateMarketCart(scene->Tables().food.foodItems, Storage(), 1, 1);
  EXPECT_EQ(cart.itemsToBuy[0], 0);
  // Only 250 - 200 = 50 units are free, which is less than soda's own share of 133, so soda takes
  // them all.
  EXPECT_EQ(cart.itemsToBuy[1], 50);

  // An over-full storage buys nothing (and sells nothing back).
  Storage().foodAvailable[0] = 300;
  cart = CalculateMarketCart(scene->Tables().food.foodItems, Storage(), 1, 1);
  EXPECT_EQ(cart.itemsToBuy, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(cart.itemTotalCost, 0);

  // With one item unlocked the leftover stays with it.
  std::vector<FoodConfigItem> one = {Item(0), Item(2)};
  // Candy takes index 1 because the stock list set below has only two entries. It is still locked
  // at level 1, so the cart holds popcorn alone.
  one[1].index = 1;
  Storage().foodAvailable = {0, 0};
  cart = CalculateMarketCart(one, Storage(), 1, 1);
  EXPECT_EQ(cart.itemsToBuy, (std::vector<int32_t>{250}));
}

TEST_F(BuyFoodTest, AWholesaleRefillFillsTheStorageAndThenOffersNothing) {
  AttentionMarkers markers{};
  Subscription watch =
      scene->Clock().onMarkers.Subscribe([&](const AttentionMarkers& m) { markers = m; });
  Player().unlockedMarket = true;
  SetMoney(500);
  Open();
  const std::string cost = FormatMoney(Food().itemTotalCost);
  EXPECT_EQ(TextOf(kFood, "market/marketBlock/BuyWholesale/label"), cost);
  ASSERT_TRUE(Enabled(kFood, "market/marketBlock/BuyWholesale"));
  // Kept before buying, because the purchase works out a new cart and the old price is gone
  // afterwards.
  const int64_t paid = Food().itemTotalCost;
  Food().BuyWholesale();
  EXPECT_EQ(Storage().GetAllFoodCount(), 250);
  EXPECT_EQ(Player().Money(), 500 - paid);
  // The refill put both unlocked items in stock, so no item is left to mark.
  EXPECT_FALSE(markers[0]);
  EXPECT_EQ(TextOf(kFood, "market/marketBlock/BuyWholesale/label"), "---");
  EXPECT_FALSE(Enabled(kFood, "market/marketBlock/BuyWholesale"));
  EXPECT_EQ(Saved()->player->food->GetAllFoodCount(), 250);
}

}  // namespace
}  // namespace kt
