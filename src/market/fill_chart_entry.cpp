/*
 * Looks up a row's labels once, on construction, and then writes a chart entry into them.
 */
#include "market/fill_chart_entry.h"

#include <stdexcept>

#include "platform/format.h"

namespace kt {

namespace {
const char* const kOwnTitleMarkUp = "<color=#1C7E1C>";
const char* const kOwnRankMarkUp = "<color=#7BCD6B>";

// Fails while the row is being made, with the missing name in the message. The optional
// `ownMarker` is looked up without this check.
UiObject* Part(UiObject& row, const char* name) {
  UiObject* o = row.FindDescendant(name);
  if (!o) throw std::logic_error(std::string("chart row without \"") + name + "\"");
  return o;
}
}  // namespace

FillChartEntry::FillChartEntry(UiObject& r)
    : row(&r),
      movieTitle(Part(r, "movieTitle")),
      movieRank(Part(r, "movieRank")),
      movieGrossing(Part(r, "movieGrossing")),
      ownMarker(r.FindDescendant("ownMarker")) {}

void FillChartEntry::FillEntry(const std::string& title, int rank, int64_t grossing,
                               bool playerMovie) {
  // The colour mark-up is left open, so it covers the text to its end.
  movieTitle->GetText().text = (playerMovie ? kOwnTitleMarkUp : "") + title;
  movieRank->GetText().text = (playerMovie ? kOwnRankMarkUp : "") + std::to_string(rank);
  movieGrossing->GetText().text = FormatMoney(grossing);
  // Set both ways, so refilling a row for another studio's movie hides the marker again.
  if (ownMarker) ownMarker->SetActive(playerMovie);
}

}  // namespace kt
