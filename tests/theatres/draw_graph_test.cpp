/*
 * Checks the three graphs of a theatre's statistics screen: seat fill, revenue and items sold. The
 * theatre's daily history becomes 30 points on a grid 570 wide and 310 high, which are then scaled
 * to the plot's real size and drawn as segments and dots. Tabs choose the series, and a redraw
 * replaces the earlier lines. The newest day is index 0 and sits at the right edge.
 */
#include "theatres/draw_graph.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "shell/line_graph.h"
#include "theatre_fixture.h"

namespace kt {
namespace {

constexpr PanelType kStats = PanelType::THEATRESTATS;
constexpr PanelType kManage = PanelType::MANAGETHEATRE;

struct DrawGraphTest : testing::TheatreFixture {
  DrawGraph& Stats() { return scene->Get<DrawGraph>(); }
  TheatreData& Theatre() { return *Player().GetTheatreByID(0); }
  // Goes through the theatre's own screen so that the statistics are opened for theatre 0.
  void Open() {
    Screen().ShowTheatre(0, true);
    Frames(1);
    ASSERT_TRUE(Input::Tap(Get(kManage, "OpenStatistics")));
    Frames(1);
    ASSERT_EQ(Panels().openPanel, kStats);
  }
  // The red part of a tab's tint tells its state: 0.7 when selected and 0.37 when not.
  float Tint(const std::string& tab) { return Get(kStats, tab).GetImage().tint.r; }
  UiObject& Plot(const std::string& card) { return Get(kStats, card + "/graph/plot"); }
};

TEST_F(DrawGraphTest, ATheatreWithoutShowsDrawsFlatLinesAtTheBottom) {
  Open();
  EXPECT_EQ(TextOf(kStats, "titleText"), "The Grandeur");
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const LineGraph& g = *Stats().graphs[i];
    ASSERT_EQ(g.points.size(), 30u);
    for (const Vec2& p : g.points) EXPECT_EQ(p.y, 0);
    // 29 segments and 30 dots, under the graph's own plot.
    EXPECT_EQ(g.lines.size(), 59u);
  }
  // Without sales there is no range to scale to, so only the bottom is labelled and a note
  // explains the flat line.
  EXPECT_EQ(TextOf(kStats, "revenue/graph/axisLabel0"), "0$");
  EXPECT_EQ(TextOf(kStats, "revenue/graph/axisLabel2"), "");
  EXPECT_EQ(TextOf(kStats, "revenue/graph/plot/note"), "No sales yet");
  EXPECT_EQ(TextOf(kStats, "items/graph/axisLabel0"), "0");
  EXPECT_EQ(TextOf(kStats, "items/graph/axisLabel2"), "");
  EXPECT_EQ(TextOf(kStats, "items/graph/plot/note"), "No sales yet");
  EXPECT_EQ(TextOf(kStats, "fill/graph/plot/note"), "") << "a fill of 0 is a value";
  // Fill has a fixed scale, so its top label is there even when all values are 0.
  EXPECT_EQ(TextOf(kStats, "fill/graph/axisLabel2"), "100%");
  // The first tab of each group is selected.
  EXPECT_EQ(Tint("fill/fillTab0"), 0.7f);
  EXPECT_EQ(Tint("revenue/revenueTab0"), 0.7f);
  EXPECT_EQ(Tint("items/itemsTab0"), 0.7f);
}

TEST_F(DrawGraphTest, TabsChooseWhatEachGraphShows) {
  Statistics& s = Theatre().stats;
  for (int d = 0; d < 30; ++d) {
    // Gives the five show times different fills, 0 to 0.4, so that a tab showing the wrong one is
    // noticed.
    for (int slot = 0; slot < kShowSlots; ++slot) s.fillHistory(slot, d) = 0.1f * slot;
    s.ticketRevenueHistory[d] = 100 * d;
    s.foodRevenueHistory[d] = 10 * d;
    s.adRevenueHistory[d] = d == 0 ? 50 : 0;
    s.ticketsSold[d] = 3;
    s.foodItemsSold[d] = d;
  }
  Open();
  // The average of the five slots: (0 + 0.1 + 0.2 + 0.3 + 0.4) / 5 of the height.
  EXPECT_FLOAT_EQ(Stats().graphs[0]->points[5].y, 0.2f * 310);
  // Fill tab 3 is the fourth show time, the fifth button after the average one.
  ASSERT_TRUE(Input::Tap(Get(kStats, "fill/fillTab4")));
  Frames(1);
  // Slot 3 has a fill of 0.3, so its point is 93 high, against 62 for the average.
  EXPECT_FLOAT_EQ(Stats().graphs[0]->points[5].y, s.fillHistory(3, 5) * 310);
  EXPECT_EQ(Tint("fill/fillTab4"), 0.7f);
  EXPECT_EQ(Tint("fill/fillTab0"), 0.37f);
  EXPECT_EQ(TextOf(kStats, "fill/graph/legendText"), "Seat fill at 8 pm");

  // The top label is the highest day of the chosen series. For all revenue that is day 29 with
  // 2,900 + 290 = 3,190; the 50 of ads falls on day 0, where the other two are 0.
  struct Case {
    int type;
    const char* top;
    const char* legend;
  } cases[] = {{0, "3,190$", "All revenue"},
               {1, "2,900$", "Ticket revenue"},
               {2, "290$", "Food revenue"},
               {3, "50$", "Ad revenue"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(Input::Tap(Get(kStats, "revenue/revenueTab" + std::to_string(c.type))));
    Frames(1);
    EXPECT_EQ(TextOf(kStats, "revenue/graph/axisLabel2"), c.top);
    EXPECT_EQ(TextOf(kStats, "revenue/graph/legendText"), c.legend);
    EXPECT_EQ(Tint("revenue/revenueTab" + std::to_string(c.type)), 0.7f);
  }
  // Constant tickets: the line sits at the top, labelled from 10 below.
  EXPECT_EQ(TextOf(kStats, "items/graph/axisLabel0"), "-7");
  // Three tickets every day leave no spread, so the bottom is set to 3 - 10 = -7 and the line does
  // not divide by a zero range.
  EXPECT_FLOAT_EQ(Stats().graphs[2]->points[0].y, 310);
  ASSERT_TRUE(Input::Tap(Get(kStats, "items/itemsTab1")));
  Frames(1);
  EXPECT_EQ(TextOf(kStats, "items/graph/axisLabel2"), "29");
  EXPECT_EQ(TextOf(kStats, "items/graph/legendText"), "Food items sold");
}

TEST_F(DrawGraphTest, LinesJoinThePointsOnThePlotAndAreReplacedWhenRedrawn) {
  Open();
  DrawGraph& stats = Stats();
  std::vector<Vec2> points;
  // Runs from x = 570 for the newest day to 19 for day 29, switching between bottom and top so
  // that the segments have a steep slope.
  for (int d = 0; d < 30; ++d) points.push_back({570.0f - 19.0f * d, d % 2 == 0 ? 0.0f : 310.0f});
  stats.DrawLines(points, graph::kLineColor, 1);
  const LineGraph& g = *stats.graphs[1];
  ASSERT_EQ(g.lines.size(), 59u);
  UiObject& plot = Plot("revenue");
  ASSERT_NE(plot.Find("line0"), nullptr);
  ASSERT_NE(plot.Find("line28"), nullptr);
  EXPECT_EQ(plot.Find("line29"), nullptr);
  // Each segment starts at its point and reaches the next one.
  const Vec2 size = plot.rect.sizeDelta;
  const UiObject& first = *plot.Find("line0");
  // The expected step in plot units: 19 of the grid's 570 in width, to the left, and the full
  // height, because the y values jump by all 310.
  const float dx = -19 * size.x / 570, dy = size.y;
  EXPECT_FLOAT_EQ(first.rect.anchoredPosition.x, 570 * size.x / 570);
  EXPECT_FLOAT_EQ(first.rect.anchoredPosition.y, 0);
  EXPECT_NEAR(first.rect.sizeDelta.x, std::sqrt(dx * dx + dy * dy), 1e-3);
  // The angle is stored in degrees, hence the factor from radians.
  EXPECT_NEAR(first.rect.rotation, std::atan2(dy, dx) * 57.29578f, 1e-3);
  EXPECT_EQ(plot.Find("point29")->rect.anchoredPosition.x, 19 * size.x / 570);
  // Drawn again, the old lines go.
  const size_t children = plot.Children().size();
  stats.DrawRevenue(0);
  // Leftover lines would add another 59 children, so an equal count shows that the old ones were
  // removed.
  EXPECT_EQ(plot.Children().size(), children);
  // A flat line drawn from today back to the day before points left.
  EXPECT_EQ(plot.Find("line0")->rect.rotation, 180);
}

}  // namespace
}  // namespace kt
