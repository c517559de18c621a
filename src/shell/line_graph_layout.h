#pragma once
// The authored look of a line graph: the plot with its axes and guide lines, the three value
// labels on the left, the day labels below, the legend above, and the templates of a segment
// and a day's dot. Any screen places one where it likes.
#include <string>

#include "platform/geometry.h"
#include "platform/ui.h"
#include "shell/line_graph.h"

namespace kt {

// Space the labels take around the plot.
inline constexpr float kGraphLabelWidth = 170;
inline constexpr float kGraphLegendHeight = 50;
inline constexpr float kGraphDayLabelHeight = 44;

// A graph "name" under `parent`, its top-left corner at `topLeft` from the parent's, `size`
// in all (labels included).
LineGraphObjects BuildLineGraph(UiObject& parent, const std::string& name, Vec2 topLeft, Vec2 size);

}  // namespace kt
