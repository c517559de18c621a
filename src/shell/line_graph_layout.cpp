/*
 * Builds the fixed objects of a line graph once and returns pointers to the parts that change
 * later. The root takes the whole size and the plot gets what the label margins leave; guides and
 * axes are placed from the plot's bottom-left corner. The legend, axis labels and note start empty
 * and are filled through the returned struct.
 */
#include "shell/line_graph_layout.h"

#include "shell/widgets.h"

namespace kt {

namespace {
constexpr float kLineThickness = 6;
constexpr float kDotSize = 14;
constexpr float kAxisThickness = 4;
constexpr float kLabelSize = 30;
const Color kGuide = Color::FromHex(0xE3D3B0);
}  // namespace

LineGraphObjects BuildLineGraph(UiObject& parent, const std::string& name, Vec2 topLeft,
                                Vec2 size) {
  LineGraphObjects o;
  // Anchored at the parent's top-left corner with y growing upwards, so a topLeft.y of 100 becomes
  // -100.
  UiObject& root = parent.AddChild(name).At({0, 1}, {topLeft.x, -topLeft.y}, size);
  o.root = &root;
  // Another 20 units stay free at the right and top: a size of 1000 by 600 leaves a plot of 810 by
  // 486.
  const Vec2 plot{size.x - kGraphLabelWidth - 20,
                  size.y - kGraphLegendHeight - kGraphDayLabelHeight - 20};

  // Legend: the line's colour and what it shows.
  o.legendSwatch = &DecorAt(root, "legendSwatch", "ui/round", {1, 1}, {-10, -12}, {26, 26});
  o.legendText = &TextAt(root, "legendText", "", {1, 1}, {-48, 0},
                         {size.x - 60, kGraphLegendHeight}, 34, HAlign::RIGHT, look::kInk);
  o.legendText->text->bold = true;
  o.legendText->text->wrap = false;

  UiObject& anchor =
      root.AddChild("plot").At({0, 0}, {kGraphLabelWidth, kGraphDayLabelHeight}, plot);
  o.anchor = &anchor;
  // Guides at the three labelled heights, under the line.
  for (int i = 0; i < 3; ++i) {
    // A plot 486 high gets guides at 0, 243 and 486. Each is 2 thick and starts 1 below y, so it
    // is centred there.
    const float y = plot.y * static_cast<float>(i) / 2;
    DecorAt(anchor, "guide" + std::to_string(i), "ui/white", {0, 0}, {0, y - 1}, {plot.x, 2})
        .image->tint = kGuide;
    UiObject& label =
        root.AddChild("axisLabel" + std::to_string(i)).Label("", kLabelSize, look::kMuted);
    // The label hangs under the root, so the plot's own offset is added to y again; the pivot
    // halfway up its right edge lines it up with the guide.
    label.rect.anchorMin = label.rect.anchorMax = {0, 0};
    label.rect.pivot = {1, 0.5f};
    label.rect.anchoredPosition = {kGraphLabelWidth - 14, kGraphDayLabelHeight + y};
    label.rect.sizeDelta = {kGraphLabelWidth - 14, 40};
    label.text->hAlign = HAlign::RIGHT;
    label.text->wrap = false;
    label.text->bestFit = true;
    o.axisLabels[static_cast<size_t>(i)] = &label;
  }
  o.note = &Decor(TextAt(anchor, "note", "", {0.5f, 0.5f}, {0, 0}, {plot.x - 40, 60}, 40,
                         HAlign::CENTER, look::kMuted));
  o.note->text->bold = true;
  DecorAt(anchor, "yAxis", "ui/white", {0, 0}, {-kAxisThickness, 0}, {kAxisThickness, plot.y})
      .image->tint = look::kMuted;
  DecorAt(anchor, "xAxis", "ui/white", {0, 0}, {-kAxisThickness, -kAxisThickness},
          {plot.x + kAxisThickness, kAxisThickness})
      .image->tint = look::kMuted;

  // Day labels: the oldest day on the left, the latest on the right.
  const float oldestX =
      kGraphLabelWidth +
      plot.x * (graph::kRight - graph::kDayStep * (graph::kDays - 1)) / graph::kRight;
  // oldestX scales the first day's x from a width of kRight to plot.x, then adds the label margin
  // because this text hangs under the root.
  TextAt(root, "oldestDay", "29 days ago", {0, 0}, {oldestX - 30, 0}, {300, kGraphDayLabelHeight},
         kLabelSize, HAlign::LEFT, look::kMuted)
      .text->wrap = false;
  TextAt(root, "latestDay", "Today", {1, 0}, {0, 0}, {200, kGraphDayLabelHeight}, kLabelSize,
         HAlign::RIGHT, look::kMuted)
      .text->wrap = false;

  UiObject& templates = root.AddChild("templates");
  templates.Hide();
  UiObject& line = Decor(templates.AddChild("line")
                             .At({0, 0}, {0, 0}, {10, kLineThickness})
                             .Sprite("ui/white", graph::kLineColor));
  o.lineTemplate = &line;
  UiObject& dot = Decor(templates.AddChild("point")
                            .At({0, 0}, {0, 0}, {kDotSize, kDotSize})
                            .Sprite("ui/round", graph::kLineColor));
  o.pointTemplate = &dot;
  return o;
}

}  // namespace kt
