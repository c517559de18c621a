#include "market/fill_chart_entry.h"

#include <stdexcept>

#include "platform/format.h"

namespace kt {

namespace {
const char* const kOwnTitleMarkUp = "<color=#1C7E1C>";
const char* const kOwnRankMarkUp = "<color=#7BCD6B>";

}  // namespace

FillChartEntry::FillChartEntry(UiObject& r)
    : row(&r),
      movieTitle(&RequiredPart(r, "movieTitle")),
      movieRank(&RequiredPart(r, "movieRank")),
      movieGrossing(&RequiredPart(r, "movieGrossing")),
      ownMarker(r.FindDescendant("ownMarker")) {}

void FillChartEntry::FillEntry(const std::string& title, int rank, int64_t grossing,
                               bool playerMovie) {
  movieTitle->GetText().text = (playerMovie ? kOwnTitleMarkUp : "") + title;
  movieRank->GetText().text = (playerMovie ? kOwnRankMarkUp : "") + std::to_string(rank);
  movieGrossing->GetText().text = FormatMoney(grossing);
  if (ownMarker) ownMarker->SetActive(playerMovie);
}

}  // namespace kt
