/*
 * Runs the food commands on a new game with stock at zero, room for 1000 units and the clock at 0.
 * A case sets money and stock, compares the reason from the Check function with the expected text,
 * then calls the matching Do function and reads the result back from the player's data. The limits
 * are tried from both sides: the exact price or the last free unit passes, one dollar less or one
 * unit more does not. The purchase table also shows that a refusal leaves money, stock and save
 * count alone.
 */
#include "commands/food_commands.h"

#include <numeric>

#include "commands_fixture.h"

namespace kt {
namespace {

struct FoodCommands : testing::CommandsFixture {
  void SetUp() override {
    CommandsFixture::SetUp();
    world.Game().time = 0;  // inflation 1
    // A round capacity with no stock makes free room equal to 1000 minus whatever a case puts in.
    Player().food->storageCapacity = 1000;
    for (int32_t& units : Player().food->foodAvailable) units = 0;
  }
  FoodData& Food() { return *Player().food; }
  const FoodConfigItem& Item(size_t i) { return tables.food.foodItems.at(i); }
};

TEST_F(FoodCommands, TheMarketOpensOnceForItsPrice) {
  const int64_t price = tables.food.market.unlockPrice;
  Player().unlockedMarket = false;
  SetMoney(price - 1);
  EXPECT_EQ(CheckUnlockFoodMarket(world).reason, kNotEnoughMoney);
  EXPECT_FALSE(DoUnlockFoodMarket(world));
  SetMoney(price);
  ASSERT_TRUE(DoUnlockFoodMarket(world));
  EXPECT_TRUE(Player().unlockedMarket);
  EXPECT_EQ(Money(), 0);
  // The first purchase emptied the account, so it is filled again; otherwise a lack of money could
  // explain the second refusal.
  SetMoney(price);
  EXPECT_EQ(CheckUnlockFoodMarket(world).reason, "The market is already open.");
  EXPECT_FALSE(DoUnlockFoodMarket(world));
  EXPECT_EQ(saves, 1);
}

TEST_F(FoodCommands, BuyingFoodNeedsAnAmountRoomAndMoney) {
  // The factor 1.0f matches the inflation at time 0 set in SetUp, so this is the sum the command
  // has to take.
  const int64_t cost100 = FoodCost(Item(0), 1.0f, 100);
  ASSERT_GT(cost100, 0);
  struct Case {
    const char* name;
    int32_t index, amount, stock;
    int64_t money;
    const char* reason;
  } cases[] = {
      {"fits and is paid", 0, 100, 0, cost100, ""},
      {"fills the storage exactly", 0, 100, 900, cost100, ""},
      {"a unit too many", 0, 100, 901, cost100, "Not enough room in the storage."},
      {"a dollar short", 0, 100, 0, cost100 - 1, kNotEnoughMoney},
      {"no amount", 0, 0, 0, cost100, "Choose an amount first."},
      {"a negative amount", 0, -100, 0, cost100, "Choose an amount first."},
      {"no such food", 99, 100, 0, cost100, "No such food."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts a new game for each row, so that money, stock and saves of the row before do not
    // carry over.
    SetUp();
    SetMoney(c.money);
    // Room is shared by all foods: 900 + 100 just reaches 1000, while 901 + 100 is one unit over.
    Food().foodAvailable[1] = c.stock;  // another food takes the room
    const bool ok = *c.reason == '\0';
    EXPECT_EQ(CheckBuyFood(world, c.index, c.amount).reason, c.reason);
    EXPECT_EQ(DoBuyFood(world, c.index, c.amount).done, ok);
    EXPECT_EQ(Food().foodAvailable[0], ok ? c.amount : 0);
    EXPECT_EQ(Money(), ok ? c.money - cost100 : c.money);
    EXPECT_EQ(saves, ok ? 1 : 0);
  }
}

TEST_F(FoodCommands, TheWholesaleCartFillsTheStorageAndIsCheckedAtTheTap) {
  Player().unlockedMarket = true;
  // Far more than a full storage costs, so room alone limits the cart.
  SetMoney(1'000'000'000);
  const MarketCart cart = WholesaleCart(world);
  ASSERT_GT(cart.itemTotalCost, 0);
  const int32_t units = std::accumulate(cart.itemsToBuy.begin(), cart.itemsToBuy.end(), 0);
  EXPECT_EQ(units, 1000);
  EXPECT_TRUE(CheckWholesale(world, cart));

  // Bought through another screen meanwhile: the cart shown no longer fits.
  Food().foodAvailable[0] = 1;
  // The cart is a snapshot of 1000 units; with one unit now in stock the total would be 1001.
  EXPECT_EQ(CheckWholesale(world, cart).reason, "Not enough room in the storage.");
  Food().foodAvailable[0] = 0;

  SetMoney(cart.itemTotalCost - 1);
  EXPECT_EQ(CheckWholesale(world, cart).reason, kNotEnoughMoney);
  SetMoney(cart.itemTotalCost);
  ASSERT_TRUE(DoWholesale(world, cart));
  EXPECT_EQ(Food().GetAllFoodCount(), 1000);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(CheckWholesale(world, WholesaleCart(world)).reason, "The storage is full.");
  Player().unlockedMarket = false;
  // The storage is full and the account empty as well at this point, so the closed market is
  // reported ahead of both.
  EXPECT_EQ(CheckWholesale(world, cart).reason, "The market is not open yet.");
}

TEST_F(FoodCommands, TheStorageGrowsByItsStepForItsPrice) {
  // Step and price depend on the current capacity, so both are taken for 1000 before the upgrade
  // changes it.
  const int32_t add = CapacityAddAmount(1000, tables.food.storage);
  const int64_t price = CapacityUpgradePrice(1000, tables.food.storage);
  ASSERT_GT(add, 0);
  SetMoney(price - 1);
  EXPECT_EQ(CheckEnlargeStorage(world).reason, kNotEnoughMoney);
  // A refused check still carries the price.
  EXPECT_EQ(CheckEnlargeStorage(world).price, price);
  SetMoney(price);
  ASSERT_TRUE(DoEnlargeStorage(world));
  EXPECT_EQ(Food().storageCapacity, 1000 + add);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(saves, 1);
}

TEST_F(FoodCommands, SellingPricesStepWithinZeroAndTheTop) {
  const FoodMarketConfig& m = tables.food.market;
  // The first two rows need a step of at most 100 and a top of at least 100 plus that step; nearer
  // to the limits the result would be cut off.
  struct Case {
    int32_t price;
    bool up;
    int32_t after;
  } cases[] = {
      {100, true, 100 + m.priceStepCents},
      {100, false, 100 - m.priceStepCents},
      {m.maxPriceCents, true, m.maxPriceCents},
      {m.maxPriceCents - 1, true, m.maxPriceCents},  // off the grid, from an edited save
      {0, false, 0},
      {1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.price << (c.up ? " up" : " down"));
    Food().foodSellingPrice[2] = c.price;
    // The command counts as done even at 0 or at the top, where the price stays as it is.
    ASSERT_TRUE(DoChangeFoodPrice(world, 2, c.up));
    EXPECT_EQ(Food().foodSellingPrice[2], c.after);
  }
  EXPECT_FALSE(DoChangeFoodPrice(world, -1, true));
}

}  // namespace
}  // namespace kt
