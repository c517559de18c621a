#pragma once
// The purchase manager: sets the store up with the shop's products, prices them for the screens,
// starts purchases and grants what a completed purchase bought. The sale that doubles the money
// packs is worked out here from the game's offer stamp, so screen and payment agree on it.
#include <cstdint>
#include <functional>
#include <string>

#include "commands/shop_commands.h"
#include "platform/event.h"
#include "platform/services.h"
#include "state/shop_table.h"

namespace kt {

class DataManager;
class SecurityQuestionPopup;

// "Only 5h12m left!" over an hour, "Only 59m3s left!" below.
std::string SaleCountdownText(int64_t secondsLeft);

class MyIAPManager {
 public:
  static constexpr const char* kNotAvailable = "n/a";
  static constexpr const char* kStoreName = "GooglePlay";

  // Registers the products and starts the store at once.
  MyIAPManager(DataManager& dataManager, Store& store, SecurityQuestionPopup* dialog);
  ~MyIAPManager();
  MyIAPManager(const MyIAPManager&) = delete;
  MyIAPManager& operator=(const MyIAPManager&) = delete;

  // Starts the store again after its start failed; nothing while it is ready or starting.
  void Retry();
  bool Ready() const { return store_.IsReady(); }
  // Why the store's last start failed, "" when it did not.
  const std::string& FailReason() const { return failReason_; }

  int64_t GetDollarAmountByProductID(const std::string& pid) const;
  std::string GetLocalizedPrice(const std::string& identifier) const;
  void PurchaseProduct(const std::string& identifier);

  // The store's question before it charges, in the game's dialog: what the product brings and
  // what it costs ("100,000$" during the sale, "for 2.00 EUR"). Set as the store's
  // confirmPurchase while this manager lives.
  struct Question {
    std::string title, text;
  };
  Question PurchaseQuestion(const std::string& productId, const std::string& price) const;
  void ConfirmPurchase(const std::string& productId, const std::string& price,
                       std::function<void(bool)> answer);
  static constexpr const char* kBuyButton = "Buy";
  static constexpr const char* kCancelButton = "Cancel";

  // After a purchase: what the player reads about it ("+50,000$", "Purchase cancelled").
  Event<const std::string&> onResult;
  // After the high time boost was granted.
  std::function<void()> onHighBoost;

 private:
  void Start();
  void Completed(const std::string& productId);
  void Failed(const std::string& productId, const std::string& reason);

  DataManager& dataManager_;
  Store& store_;
  SecurityQuestionPopup* dialog_;  // null: nothing is bought
  std::string failReason_;
  Subscription completed_;
  Subscription failed_;
};

}  // namespace kt
