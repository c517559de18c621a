#pragma once
// The authored company office (OFFICE): the name as the rename control, the logo with its switch,
// the company's figures, and the revenue graph with its tabs.
#include <vector>

#include "platform/ui.h"
#include "state/text_table.h"
#include "theatres/company_office.h"

namespace kt {

CompanyOfficeObjects BuildOfficeScreen(const TextTable& texts,
                                       const std::vector<UiObject*>& allPanels);

}  // namespace kt
