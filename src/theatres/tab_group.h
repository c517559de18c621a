#pragma once
// A row of tab buttons of which one is selected: the selected tab orange-red, the others grey.
// The screens with graphs and the upgrade shop switch what they show with these.
#include <vector>

#include "platform/geometry.h"
#include "platform/ui.h"

namespace kt {

namespace tabs {
inline const Color kSelected{0.7f, 0.27f, 0.16f, 1};
inline const Color kOther{0.37f, 0.37f, 0.37f, 1};
}  // namespace tabs

// Paints every tab grey and `selected` (an index into `group`) orange-red; none for -1.
void PaintTabs(const std::vector<UiObject*>& group, int selected);

}  // namespace kt
