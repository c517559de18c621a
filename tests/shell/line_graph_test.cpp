#include "shell/line_graph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shell/line_graph_layout.h"

namespace kt {
namespace {

std::vector<int64_t> Days(int64_t first, int64_t step) {
  std::vector<int64_t> v;
  for (int d = 0; d < graph::kDays; ++d) v.push_back(first + step * d);
  return v;
}

TEST(ScaleGraphTest, ValuesScaleBetweenTheirSmallestAndLargest) {
  struct Case {
    const char* what;
    std::vector<int64_t> values;
    std::array<std::string, 3> labels;
    float y0, y29;  // day 0 and day 29
  } cases[] = {
      {"all zero", std::vector<int64_t>(30, 0), {"0$", "", ""}, 0, 0},
      {"constant", std::vector<int64_t>(30, 500), {"490$", "495$", "500$"}, 310, 310},
      {"rising to today", Days(2'900, -100), {"0$", "1,450$", "2,900$"}, 310, 0},
      {"odd middle", Days(0, 1), {"0$", "15$", "29$"}, 0, 310},  // 14.5 rounds away from zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScaledGraph g = ScaleGraph(c.values, "$");
    EXPECT_EQ(g.labels, c.labels);
    // Only a chart without a single sale says so, instead of "0$ 0$ 0$".
    EXPECT_EQ(g.note, c.labels[2].empty() ? graph::kNoSalesYet : "");
    ASSERT_EQ(g.points.size(), 30u);
    EXPECT_FLOAT_EQ(g.points[0].x, 570);
    EXPECT_FLOAT_EQ(g.points[29].x, 19);
    EXPECT_FLOAT_EQ(g.points[0].y, c.y0);
    EXPECT_FLOAT_EQ(g.points[29].y, c.y29);
  }
  // Counts carry no unit; big sums do not overflow.
  EXPECT_EQ(ScaleGraph(std::vector<int64_t>(30, 3'000'000'000), "").labels[2], "3,000,000,000");
  EXPECT_EQ(ScaleGraph(Days(7, 0), "").labels[0], "-3");
}

// The widget on its own, outside any screen: the labels, the legend and the points of a line are
// readable in the scene, and a redraw replaces the old line instead of adding to it.
TEST(LineGraphTest, DrawsItsPointsIntoThePlotAndReplacesThemWhenRedrawn) {
  UiObject root("Canvas");
  root.rect.sizeDelta = {1080, 1920};
  LineGraph graph(BuildLineGraph(root, "graph", {40, 40}, {1000, 600}));
  const ScaledGraph scaled = ScaleGraph(Days(2'900, -100), "$");
  graph.DrawLines(scaled.points, graph::kLineColor);
  graph.SetAxisLabels(scaled.labels);
  graph.SetLegend("Revenue", graph::kLineColor);

  UiObject& plot = *root.Find("graph/plot");
  ASSERT_EQ(graph.points.size(), 30u);
  EXPECT_EQ(graph.lines.size(), 59u);  // 29 segments and 30 dots
  // Graph units map onto the plot: day 0 (the top, 2,900$) sits at the right edge, day 29 at the
  // bottom left.
  const Vec2 size = plot.rect.sizeDelta;
  const UiObject* today = plot.Find("point0");
  const UiObject* oldest = plot.Find("point29");
  ASSERT_NE(today, nullptr);
  ASSERT_NE(oldest, nullptr);
  EXPECT_FLOAT_EQ(today->rect.anchoredPosition.x, size.x);
  EXPECT_FLOAT_EQ(today->rect.anchoredPosition.y, size.y);
  EXPECT_FLOAT_EQ(oldest->rect.anchoredPosition.x, 19 * size.x / 570);
  EXPECT_FLOAT_EQ(oldest->rect.anchoredPosition.y, 0);
  EXPECT_EQ(root.Find("graph/axisLabel0")->GetText().text, "0$");
  EXPECT_EQ(root.Find("graph/axisLabel2")->GetText().text, "2,900$");
  EXPECT_EQ(root.Find("graph/legendText")->GetText().text, "Revenue");

  // A constant history redrawn: the same number of objects, all on the top line.
  const size_t children = plot.Children().size();
  graph.DrawLines(ScaleGraph(std::vector<int64_t>(30, 500), "$").points, graph::kLineColor);
  EXPECT_EQ(plot.Children().size(), children);
  for (const char* name : {"point0", "point15", "point29"})
    EXPECT_FLOAT_EQ(plot.Find(name)->rect.anchoredPosition.y, size.y) << name;
  EXPECT_EQ(plot.Find("line3")->rect.rotation, 180);
}

}  // namespace
}  // namespace kt
