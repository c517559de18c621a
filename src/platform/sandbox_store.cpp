/*
 * Answers purchases by putting a yes/no question and raising the completed or failed event from
 * the reply. Initialize has to accept the product list first; until then, and for ids outside it,
 * Purchase raises the failed event without asking. The constructor used decides whether the
 * question goes to a function that replies at once or to one that replies through a callback.
 */
#include <set>

#include "platform/real_services.h"

namespace kt {

SandboxStore::SandboxStore(Ask ask, std::map<std::string, std::string> prices)
    : ask_(std::move(ask)), prices_(std::move(prices)) {}

SandboxStore::SandboxStore(AskLater ask, std::map<std::string, std::string> prices)
    : askLater_(std::move(ask)), prices_(std::move(prices)) {}

void SandboxStore::Initialize(const std::vector<StoreProduct>& products,
                              std::function<void()> onReady,
                              std::function<void(const std::string& reason)> onFailed) {
  auto fail = [&](const std::string& reason) {
    // A failed call also withdraws a product list accepted earlier.
    ready_ = false;
    products_.clear();
    if (onFailed) onFailed(reason);
  };
  if (products.empty()) return fail("no products to sell");
  std::set<std::string> seen;
  for (const auto& p : products) {
    if (p.id.empty()) return fail("a product has an empty id");
    if (!seen.insert(p.id).second) return fail("duplicate product id \"" + p.id + "\"");
  }
  products_ = products;
  ready_ = true;
  if (onReady) onReady();
}

std::string SandboxStore::LocalizedPrice(const std::string& productId) {
  auto it = prices_.find(productId);
  return it == prices_.end() ? "" : it->second;
}

void SandboxStore::Purchase(const std::string& productId) {
  if (!ready_) {
    onPurchaseFailed.Raise(productId, "store is not initialised");
    return;
  }
  bool known = false;
  for (const auto& p : products_) known = known || p.id == productId;
  if (!known) {
    onPurchaseFailed.Raise(productId, "unknown product \"" + productId + "\"");
    return;
  }
  const std::string question = "Sandbox purchase: buy " + productId + "?";
  if (askLater_) {
    // The answer may come after Purchase has returned, so the store must outlive the open
    // question.
    askLater_(question, [this, productId](bool yes) {
      if (yes)
        onPurchaseCompleted.Raise(productId);
      else
        onPurchaseFailed.Raise(productId, "cancelled");
    });
    return;
  }
  // Without an ask function the purchase counts as cancelled.
  bool yes = ask_ && ask_(question);
  if (yes) {
    onPurchaseCompleted.Raise(productId);
  } else {
    onPurchaseFailed.Raise(productId, "cancelled");
  }
}

}  // namespace kt
