/*
 * Takes a purchase from the product list to its outcome. Start registers the products,
 * PurchaseProduct passes an id to the store, the store's confirmPurchase hook asks the player, and
 * Completed or Failed turns the store's answer into a grant or a message on onResult. failReason_
 * doubles as the start's state: empty while the store is starting or ready, filled once a start
 * has failed, which is what Retry looks at.
 */
#include "shop/my_iap_manager.h"

#include <cmath>
#include <vector>

#include "platform/format.h"
#include "shell/security_question_popup.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/world_rules.h"

namespace kt {

// The hour form needs more than 3600 seconds: 18720 gives "5h12m", while exactly 3600 gives
// "60m0s".
std::string SaleCountdownText(int64_t secondsLeft) {
  constexpr int64_t kHour = 3600;
  constexpr int64_t kMinute = 60;
  if (secondsLeft > kHour) {
    return "Only " + std::to_string(secondsLeft / kHour) + "h" +
           std::to_string(secondsLeft % kHour / kMinute) + "m left!";
  }
  return "Only " + std::to_string(secondsLeft / kMinute) + "m" +
         std::to_string(secondsLeft % kMinute) + "s left!";
}

// The handlers and the confirm hook are in place before Start, so whatever the store reports
// during Initialize already reaches this manager.
MyIAPManager::MyIAPManager(DataManager& dataManager, Store& store, SecurityQuestionPopup* dialog)
    : dataManager_(dataManager), store_(store), dialog_(dialog) {
  completed_ =
      store_.onPurchaseCompleted.Subscribe([this](const std::string& id) { Completed(id); });
  failed_ = store_.onPurchaseFailed.Subscribe(
      [this](const std::string& id, const std::string& reason) { Failed(id, reason); });
  store_.confirmPurchase = [this](const std::string& id, const std::string& price,
                                  std::function<void(bool)> answer) {
    ConfirmPurchase(id, price, std::move(answer));
  };
  Start();
}

// The hook captures `this` and sits in the store, which outlives the manager, so it has to be
// cleared here.
MyIAPManager::~MyIAPManager() { store_.confirmPurchase = nullptr; }

// A money pack's question reads the sale stamp of the loaded game, so `data` must not be null
// there.
MyIAPManager::Question MyIAPManager::PurchaseQuestion(const std::string& productId,
                                                      const std::string& price) const {
  const World& world = dataManager_.world;
  const ShopConfig& shop = world.tables.shop;
  const std::string cost =
      "\n<size=40>for " + (price.empty() ? std::string(kNotAvailable) : price) + "</size>";
  if (productId == shop.timeMachineProductID) {
    // Whole days, rounded down: 259200 seconds give 3, 200000 give 2.
    const int64_t days = int64_t{shop.highBoostSeconds} / (24 * 3600);
    return {"Buy the time boost?", "<b>+" + std::to_string(world.tables.game.timeBoostHigh) +
                                       " game hours per hour</b>\nfor " + std::to_string(days) +
                                       " days" + cost};
  }
  int64_t amount = GetDollarAmountByProductID(productId);
  // The sale is worked out afresh when the question is asked, not taken from the row tapped. The
  // looked-up amount is the normal one, so a 50,000 pack reads 100,000 during a sale.
  const bool doubled = SaleAt(shop, dataManager_.data->nextPaymentEvent, world.NowTicks()).active;
  if (doubled) amount *= 2;
  return {"Buy this money pack?", "<size=64><b><color=#1C7E1C>+" + FormatMoney(amount) +
                                      "</color></b></size>" + (doubled ? "\n(doubled today)" : "") +
                                      cost};
}

void MyIAPManager::ConfirmPurchase(const std::string& productId, const std::string& price,
                                   std::function<void(bool)> answer) {
  const Question q = PurchaseQuestion(productId, price);
  AskCustomQuestion(dialog_, q.title, q.text, kBuyButton, kCancelButton, std::move(answer));
}

void MyIAPManager::Start() {
  const ShopConfig& shop = dataManager_.world.tables.shop;
  std::vector<StoreProduct> products;
  auto add = [&](const std::string& id) { products.push_back({id, {{kStoreName, id}}}); };
  for (const MoneyPackItem& pack : shop.moneyPacks) add(pack.productID);
  add(shop.timeMachineProductID);
  // Cleared before Initialize, so a second Retry during this start does nothing and the shop shows
  // that it is connecting.
  failReason_.clear();
  store_.Initialize(
      products, [this] { failReason_.clear(); },
      [this](const std::string& reason) {
        // An empty reason would read as "no failure" and Retry would never start the store again,
        // hence the substitute text.
        failReason_ = reason.empty() ? "unknown reason" : reason;
        if (Log* log = dataManager_.world.services.log)
          log->Warning("The store did not start: " + failReason_);
      });
}

void MyIAPManager::Retry() {
  // A start still under way is left to finish; only a failed one is tried again.
  if (!store_.IsReady() && !failReason_.empty()) Start();
}

int64_t MyIAPManager::GetDollarAmountByProductID(const std::string& pid) const {
  return MoneyPackDollars(dataManager_.world, pid);
}

// Gives "n/a" both before the store is ready and for a product it has no price for, so screens
// need no check of their own.
std::string MyIAPManager::GetLocalizedPrice(const std::string& identifier) const {
  if (!store_.IsReady()) return kNotAvailable;
  std::string price = store_.LocalizedPrice(identifier);
  return price.empty() ? kNotAvailable : price;
}

// Without a ready store the refusal is raised at once; otherwise the outcome comes later through
// Completed or Failed.
void MyIAPManager::PurchaseProduct(const std::string& identifier) {
  if (!store_.IsReady()) {
    onResult.Raise("The store is not available right now.");
    return;
  }
  store_.Purchase(identifier);
}

void MyIAPManager::Completed(const std::string& productId) {
  World& world = dataManager_.world;
  const PurchaseGranted granted = DoGrantPurchase(world, productId);
  if (!granted.result) {
    if (world.services.log)
      world.services.log->Warning("Purchase of " + productId +
                                  " not granted: " + granted.result.reason);
    return;
  }
  if (granted.highBoost) {
    if (onHighBoost) onHighBoost();
    if (world.services.analytics)
      world.services.analytics->Event("shop_item", {{"type", "timemachine_high"}});
    onResult.Raise("Time boost active!");
    return;
  }
  // Packs bought in a sale are counted apart: the id gets "_event" appended.
  if (world.services.analytics)
    world.services.analytics->Event("shop_item",
                                    {{"type", granted.doubled ? productId + "_event" : productId}});
  // `paid` is negative when money comes in, so it is negated for display: -50000 reads "+50,000$".
  onResult.Raise("+" + FormatMoney(-granted.result.paid));
}

void MyIAPManager::Failed(const std::string& productId, const std::string& reason) {
  if (Log* log = dataManager_.world.services.log)
    log->Info("Purchase of " + productId + " failed: " + reason);
  // Only the exact reason "cancelled" gets the short message; other reasons are shown as the store
  // gave them.
  onResult.Raise(reason == "cancelled" ? "Purchase cancelled." : "Purchase failed: " + reason);
}

}  // namespace kt
