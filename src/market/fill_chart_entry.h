#pragma once
// One line of the box office chart: rank, title and gross so far, the company's own movies
// set apart.
#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace kt {

class FillChartEntry {
 public:
  // Finds its labels among the row's children by their field names; `ownMarker`, if the row
  // has one, marks the company's movies without relying on colour.
  explicit FillChartEntry(UiObject& row);
  FillChartEntry(const FillChartEntry&) = delete;
  FillChartEntry& operator=(const FillChartEntry&) = delete;

  void FillEntry(const std::string& title, int rank, int64_t grossing, bool playerMovie);

  UiObject* row;
  UiObject* movieTitle;
  UiObject* movieRank;
  UiObject* movieGrossing;
  UiObject* ownMarker;
};

}  // namespace kt
