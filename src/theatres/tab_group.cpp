/*
 * Recolours the whole group each time, so the tab selected before need not be remembered.
 */
#include "theatres/tab_group.h"

namespace kt {

void PaintTabs(const std::vector<UiObject*>& group, int selected) {
  for (size_t i = 0; i < group.size(); ++i)
    group[i]->GetImage().tint = static_cast<int>(i) == selected ? tabs::kSelected : tabs::kOther;
}

}  // namespace kt
