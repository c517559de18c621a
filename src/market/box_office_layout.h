#pragma once
// The layout of the BOXOFFIC panel: three chart tabs (the first with the year under its name),
// column captions and the scroll list of chart rows.
#include <vector>

#include "market/box_office.h"
#include "state/text_table.h"

namespace kt {

// The row template "FillChartEntry" under `parent`, hidden.
UiObject& BuildChartEntry(UiObject& parent);
BoxOfficeObjects BuildBoxOffice(const TextTable& texts, const std::vector<UiObject*>& allPanels);

}  // namespace kt
