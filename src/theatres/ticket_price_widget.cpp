/*
 * Shows and changes the ticket price of one show in the theatre last given to SetTheatre. A tap
 * runs ChangePrice, which sends the change through the theatre command and redraws only if it was
 * accepted. The display is always read again from the game's data.
 */
#include "theatres/ticket_price_widget.h"

#include <algorithm>
#include <string>

#include "commands/theatre_commands.h"
#include "platform/format.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {
constexpr size_t kRaise = 0;
constexpr size_t kLower = 1;
}  // namespace

TicketPriceWidget::TicketPriceWidget(DataManager& data, int slot, const TicketPriceObjects& objects)
    : timeSlot(slot),
      arrows(objects.arrows),
      ticketPriceText(objects.ticketPriceText),
      ticketSoldText(objects.ticketSoldText),
      data_(data) {
  // The handlers capture this widget, which is why it can be neither copied nor assigned.
  taps_[kRaise] = arrows[kRaise]->OnTap([this] { ChangePrice(true); });
  taps_[kLower] = arrows[kLower]->OnTap([this] { ChangePrice(false); });
}

void TicketPriceWidget::SetTheatre(TheatrePtr td) {
  saveTD = std::move(td);
  UpdateDisplay();
}

void TicketPriceWidget::UpdateDisplay() {
  // Without a theatre the previous texts and arrow states stay as they are.
  if (!saveTD) return;
  const DataManager& dm = data_;
  const int32_t price = saveTD->ticketPrices.at(static_cast<size_t>(timeSlot));

  // Uses the game's own check for the next step, so an arrow goes dead exactly where that check
  // refuses.
  arrows[kRaise]->GetButton().enabled =
      CheckChangeTicketPrice(dm.world, saveTD->ID, timeSlot, true).ok;
  arrows[kLower]->GetButton().enabled =
      CheckChangeTicketPrice(dm.world, saveTD->ID, timeSlot, false).ok;

  ticketPriceText->GetText().text = FormatMoney(price);

  // A movie that is no longer owned sells nothing, like an empty screen.
  int sold = 0;
  if (saveTD->shownMovieID != -1) {
    if (MoviePtr movie = dm.world.Player().GetBoughtMovieByID(saveTD->shownMovieID)) {
      // Demand can exceed the seats, so a fill of 1.3 counts as 1.0 and shows 100 percent.
      const float fill =
          std::min(saveTD->CalculateSeatFill(timeSlot, *movie, *dm.data, dm.world.tables), 1.0f);
      sold = RoundToInt(fill * 100.0f);
    }
  }
  ticketSoldText->GetText().text =
      dm.world.tables.texts.Format("sold_percent", {std::to_string(sold)});
}

void TicketPriceWidget::ChangePrice(bool up) {
  if (!saveTD || !DoChangeTicketPrice(data_.world, saveTD->ID, timeSlot, up)) return;
  UpdateDisplay();
}

}  // namespace kt
