/*
 * Rebuilds the money pack rows whenever the shop is shown and keeps the sale countdown running in
 * between. UpdateShop clears the old rows, lets the manager retry a failed store start, reads the
 * sale state, then fills one of the two row lists in the order of productIDs. Update touches only
 * the sale state and the countdown, and only while the panel is visible and a game is loaded.
 */
#include "shop/iap_shop.h"

#include <stdexcept>

#include "shop/my_iap_manager.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/world_rules.h"

namespace kt {

// `createdEvent` dereferences the container directly because `created`, declared before it in the
// class, has already passed that pointer through Required.
IAPShop::IAPShop(DataManager& dataManager, TimeManager& clock, MyIAPManager& manager,
                 const IAPShopObjects& objects)
    : ShownWatcher(Required(objects.panel, "panel")),
      created(Required(objects.itemContainer, "item list"),
              Required(objects.itemTemplate, "row template")),
      createdEvent(*objects.itemContainer,
                   Required(objects.eventItemTemplate, "event row template")),
      ui(objects),
      dataManager_(dataManager),
      clock_(clock),
      manager_(manager) {
  Required(ui.eventHeader, "sale header");
  Required(ui.timeLeftDisplay, "countdown");
  Required(ui.storeStatus, "status line");
  for (const MoneyPackItem& pack : dataManager_.world.tables.shop.moneyPacks)
    productIDs.push_back(pack.productID);
}

void IAPShop::Update(float) {
  if (panel->ActiveInHierarchy() && dataManager_.data) CheckEvent();
}

// Dereferences the loaded game, so callers check `data` first, as Update and UpdateShop do.
void IAPShop::CheckEvent() {
  const SaleState sale = SaleAt(dataManager_.world.tables.shop, dataManager_.data->nextPaymentEvent,
                                dataManager_.world.NowTicks());
  eventSecondsLeft = sale.secondsLeft;
  eventActive = sale.active;
  if (eventActive) ui.timeLeftDisplay->GetText().text = SaleCountdownText(eventSecondsLeft);
}

void IAPShop::ShowStatus(const std::string& text) { ui.storeStatus->GetText().text = text; }

void IAPShop::UpdateShop() {
  if (!dataManager_.data) return;
  // Both lists fill the same container and the last visit may have used either, so both are
  // emptied.
  created.Clear();
  createdEvent.Clear();
  // Comes before the prices and the status line are read: a retry clears the old failure text.
  manager_.Retry();
  CheckEvent();

  if (ScheduleSale(dataManager_.world)) clock_.CheckNotifications();

  ItemList<FillIAPItem>& rows = eventActive ? createdEvent : created;
  for (const std::string& id : productIDs) {
    rows.Add([this](const std::string& pid) { manager_.PurchaseProduct(pid); })
        .Fill(manager_.GetDollarAmountByProductID(id), manager_.GetLocalizedPrice(id), id,
              eventActive);
  }

  ui.eventHeader->SetActive(eventActive);
  if (eventActive && MarkSaleSeen(dataManager_.world)) clock_.CheckNotifications();

  if (manager_.Ready())
    ShowStatus("");
  else if (!manager_.FailReason().empty())
    ShowStatus(
        dataManager_.world.tables.texts.Format("shop.store_failed", {manager_.FailReason()}));
  else
    ShowStatus(dataManager_.world.tables.texts.Get("shop.connecting"));
}

}  // namespace kt
