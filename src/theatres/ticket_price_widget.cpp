#include "theatres/ticket_price_widget.h"

#include <algorithm>
#include <string>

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
  taps_[kRaise] = arrows[kRaise]->OnTap([this] { ChangePrice(true); });
  taps_[kLower] = arrows[kLower]->OnTap([this] { ChangePrice(false); });
}

void TicketPriceWidget::SetTheatre(TheatrePtr td) {
  saveTD = std::move(td);
  UpdateDisplay();
}

void TicketPriceWidget::UpdateDisplay() {
  if (!saveTD) return;
  const DataManager& dm = data_;
  const int32_t price = saveTD->ticketPrices.at(static_cast<size_t>(timeSlot));

  // The arrows are the only bound on the price.
  arrows[kRaise]->GetButton().enabled = price < dm.world.tables.game.maxTicketPrice;
  arrows[kLower]->GetButton().enabled = dm.world.tables.game.minTicketPrice < price;

  ticketPriceText->GetText().text = FormatMoney(price);

  // A movie that is no longer owned sells nothing, like an empty screen.
  int sold = 0;
  if (saveTD->shownMovieID != -1) {
    if (MoviePtr movie = dm.data->player->GetBoughtMovieByID(saveTD->shownMovieID)) {
      const float fill =
          std::min(saveTD->CalculateSeatFill(timeSlot, *movie, *dm.data, dm.world.tables), 1.0f);
      sold = RoundToInt(fill * 100.0f);
    }
  }
  ticketSoldText->GetText().text = "Sold: " + std::to_string(sold) + "%";
}

void TicketPriceWidget::ChangePrice(bool up) {
  if (!saveTD) return;
  saveTD->ticketPrices.at(static_cast<size_t>(timeSlot)) += up ? 1 : -1;
  data_.SaveState();  // saves only once a game is loaded
  UpdateDisplay();
}

}  // namespace kt
