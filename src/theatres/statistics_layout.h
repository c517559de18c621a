#pragma once
// The authored statistics screen of the current theatre (THEATRESTATS): its name, then the fill,
// revenue and items graphs, each on a card with its tabs below.
#include <string>
#include <vector>

#include "platform/ui.h"
#include "state/text_table.h"
#include "theatres/draw_graph.h"

namespace kt {

DrawGraphObjects BuildStatisticsScreen(const TextTable& texts,
                                       const std::vector<UiObject*>& allPanels);

// A card holding a graph and a row of tabs under it ("<name>Tab0", ...), `top` from the
// parent's top; the tabs go to `tabsOut`.
LineGraphObjects BuildGraphCard(UiObject& parent, const std::string& name, float top, float height,
                                const std::vector<std::string>& tabNames,
                                std::vector<UiObject*>& tabsOut);

}  // namespace kt
