#pragma once
// The line graph shared by the screens that chart a history: 30 days of one value, day 0 (the
// latest) on the right. The values are scaled into graph units (x from 19 to 570, y from 0 to 310),
// which the graph maps onto its plot; each segment between two days is a thin image rotated to join
// them, and each day has a dot, so the points can be read off the scene as well as seen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/ui.h"

namespace kt {

namespace graph {
inline constexpr int kDays = 30;
inline constexpr float kRight = 570;   // x of day 0
inline constexpr float kDayStep = 19;  // x between two days
inline constexpr float kHeight = 310;  // y of the top
inline const Color kLineColor = Color::FromHex(0x1C7E1C);
// Over a graph whose every value is 0: there is no scale to label.
inline constexpr const char* kNoSalesYet = "No sales yet";
}  // namespace graph

// A money or count graph: the points of `values` (one per day, day 0 first) scaled between
// their smallest and largest value, and the three axis labels (bottom, middle, top) written with
// thousands separators and followed by `unit`. When every value is 0 only the bottom is labelled
// and `note` says so (graph::kNoSalesYet); otherwise `note` is empty.
struct ScaledGraph {
  std::vector<Vec2> points;
  std::array<std::string, 3> labels;
  std::string note;
};
ScaledGraph ScaleGraph(const std::vector<int64_t>& values, const std::string& unit);
// Seat fills (0 to 1) per day: a fill of 1 at the top.
std::vector<Vec2> FillPoints(const std::vector<float>& fills);

// The objects of one graph, built by BuildLineGraph.
struct LineGraphObjects {
  UiObject* root = nullptr;
  UiObject* anchor = nullptr;  // the plot: lines and dots go under it, graph units map onto it
  const UiObject* lineTemplate = nullptr;
  const UiObject* pointTemplate = nullptr;
  std::array<UiObject*, 3> axisLabels{};  // bottom, middle, top
  UiObject* legendText = nullptr;
  UiObject* legendSwatch = nullptr;
  UiObject* note = nullptr;  // over the plot's middle; may be null
};

class LineGraph {
 public:
  explicit LineGraph(const LineGraphObjects& objects);
  LineGraph(const LineGraph&) = delete;
  LineGraph& operator=(const LineGraph&) = delete;

  // Destroys the lines drawn before, then joins each point to the next (graph units).
  void DrawLines(const std::vector<Vec2>& pricePoints, Color lineColor);
  void SetAxisLabels(const std::array<std::string, 3>& labels);
  // The labels and the note of a scaled graph.
  void ShowScale(const ScaledGraph& scaled);
  void SetLegend(const std::string& text, Color color);

  std::vector<UiObject*> lines;  // segments and dots, as drawn
  std::vector<Vec2> points;      // as last drawn, graph units

 private:
  Vec2 ToPlot(Vec2 p) const;
  void Clear();

  LineGraphObjects ui_;
};

}  // namespace kt
