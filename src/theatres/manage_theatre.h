#pragma once
// The theatre screens: a theatre the player does not own yet is offered for sale; an owned one
// opens its management screen (name, seats, level, revenue, the running movie and ad, and the
// ticket price of each of the five daily shows). The theatre last opened there is the current
// theatre, which the upgrade, modernization and statistics screens work on.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"
#include "state/game_data.h"
#include "state/theatre_table.h"
#include "theatres/ticket_price_widget.h"

namespace kt {

class DataManager;
class PanelManager;
class Tutorial;

// The objects of the two screens, built by the authored scene.
struct ManageTheatreObjects {
  // Management screen (MANAGETHEATRE).
  UiObject* titleText = nullptr;         // the theatre's name, inside the rename button
  UiObject* changeNameButton = nullptr;  // "ChangeTheatreName"
  UiObject* showingText = nullptr;
  UiObject* adText = nullptr;
  UiObject* seatsText = nullptr;
  UiObject* levelText = nullptr;
  UiObject* levelBar = nullptr;  // its image's fill is the way to the next level
  UiObject* revenueText = nullptr;
  UiObject* statisticsButton = nullptr;  // "OpenStatistics"
  std::array<TicketPriceObjects, kShowSlots> ticketPrices{};
  // Sale screen (BUYTHEATRE).
  UiObject* saleTitleText = nullptr;
  UiObject* saleSeatsText = nullptr;
  UiObject* buyButton = nullptr;  // "BuySelectedTheatre", its "label" child carries the price
};

class ManageTheatre {
 public:
  using TheatreConfigItem = kt::TheatreConfigItem;
  using TheatreBuyAction = Event<int>;  // the bought theatre's ID

  // `allTheatres`: the purchasable theatres (the start theatre, ID 0, is built in).
  ManageTheatre(DataManager& dataManager, PanelManager& panelManager,
                std::vector<TheatreConfigItem> allTheatres, const ManageTheatreObjects& objects,
                Tutorial* tutorial);
  ~ManageTheatre();
  ManageTheatre(const ManageTheatre&) = delete;
  ManageTheatre& operator=(const ManageTheatre&) = delete;

  // Opens the management screen of an owned theatre, or offers the theatre for sale. `instant`
  // skips the door transition (the management screen only; the sale screen always fades in).
  void ShowTheatre(int theatreID, bool instant);
  void ShowTheatreForSale(int theatreID);
  // Bound to the sale screen's buy button, which is enabled only when the player can pay.
  void BuySelectedTheatre();
  TheatrePtr GetCurrentTheatre() const { return saveTheatre; }
  // After the hour's shows: the open management screen's revenue and level include what they
  // just paid.
  void RefreshEarnings();
  void OpenStatistics();
  // Bound to the theatre's name: the keyboard opens with it; EndEdit gets the finished text.
  void ChangeTheatreName();
  void EndEdit(const std::string& input);
  // The start theatre (ID 0) has a built-in record; an ID without a row gives all zeros.
  TheatreConfigItem GetConfigByID(int id) const;

  std::vector<TheatreConfigItem> allTheatres;
  TheatrePtr saveTheatre;
  TheatreConfigItem saveTheatreConfig;
  TheatreBuyAction saveActions;
  std::array<std::unique_ptr<TicketPriceWidget>, kShowSlots> ticketPrices;

 private:
  void FillManagement(const TheatreData& theatre);
  void FillEarnings(const TheatreData& theatre);

  DataManager& dataManager_;
  PanelManager& panelManager_;
  ManageTheatreObjects ui_;
  int32_t offerID_ = -1;  // the door tapped for sale, with or without a row
  std::vector<Subscription> taps_;
  Subscription reopen_;  // how Back shows the current theatre again
  Tutorial* tutorial_;   // null: no guide
};

}  // namespace kt
