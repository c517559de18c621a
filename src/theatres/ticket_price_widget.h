#pragma once
// One show's ticket price on the theatre screen: the price, the two arrows that move it by a
// dollar within the configured bounds, and the share of seats a show would sell at that price.
#include <array>

#include "platform/ui.h"
#include "state/game_data.h"

namespace kt {

class DataManager;

// The objects of one price control, built by the authored scene.
struct TicketPriceObjects {
  std::array<UiObject*, 2> arrows{};  // 0 raises the price ("up"), 1 lowers it ("down")
  UiObject* ticketPriceText = nullptr;
  UiObject* ticketSoldText = nullptr;
};

class TicketPriceWidget {
 public:
  // `slot` is the show (0 = 10:00 ... 4 = 23:00). Binds the arrows to ChangePrice.
  TicketPriceWidget(DataManager& data, int slot, const TicketPriceObjects& objects);
  TicketPriceWidget(const TicketPriceWidget&) = delete;
  TicketPriceWidget& operator=(const TicketPriceWidget&) = delete;

  void SetTheatre(TheatrePtr td);
  void UpdateDisplay();
  void ChangePrice(bool up);

  int timeSlot;
  TheatrePtr saveTD;
  std::array<UiObject*, 2> arrows;
  UiObject* ticketPriceText;
  UiObject* ticketSoldText;

 private:
  DataManager& data_;
  std::array<Subscription, 2> taps_;
};

}  // namespace kt
