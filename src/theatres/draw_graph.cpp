/*
 * Draws the current theatre's statistics as three line graphs: seat fill, revenue and items sold.
 * A tab tap reaches one of the "Selected" methods, which checks the type, paints the tabs and
 * calls the matching "Draw" method; that one turns the theatre's history into one value per day
 * and hands the points to DrawLines with the graph's index. Fill runs each time the panel is shown
 * and puts all three graphs back on their first tab. The theatre is looked up again for each draw,
 * so no statistics are kept here between taps.
 */
#include "theatres/draw_graph.h"

#include <stdexcept>
#include <string>

#include "state/config_tables.h"
#include "state/data_manager.h"
#include "theatres/manage_theatre.h"
#include "theatres/tab_group.h"

namespace kt {

namespace {
// Indexed by type + 1, so the average (-1) comes first and show time 4 takes the sixth entry. Keep
// the order in step with fillBtnImages.
const std::string_view kFillLegends[] = {
    TextKey("statistics.legend.fill.average"), TextKey("statistics.legend.fill.10"),
    TextKey("statistics.legend.fill.13"),      TextKey("statistics.legend.fill.16"),
    TextKey("statistics.legend.fill.20"),      TextKey("statistics.legend.fill.23")};
const std::string_view kRevenueLegends[] = {
    TextKey("graph.legend.all"), TextKey("graph.legend.tickets"), TextKey("graph.legend.food"),
    TextKey("graph.legend.ads")};
const std::string_view kItemLegends[] = {TextKey("statistics.legend.tickets"),
                                         TextKey("statistics.legend.food")};
const std::array<std::string, 3> kFillLabels = {"0%", "50%", "100%"};

// Days past the end of the history count as 0, so a new theatre still gets a graph of full length:
// with 3 entries, days 0 to 2 are read and day 3 onwards gives 0. `day` must not be negative.
template <typename T>
int64_t At(const std::vector<T>& history, int day) {
  return day < static_cast<int>(history.size())
             ? static_cast<int64_t>(history[static_cast<size_t>(day)])
             : 0;
}

// `count` is the number of accepted values starting at `first`: first -1 and count 6 accept -1 to
// 4.
bool InRange(int type, int first, size_t count) {
  return type >= first && type < first + static_cast<int>(count);
}
}  // namespace

DrawGraph::DrawGraph(DataManager& dataManager, ManageTheatre& manageTheatre,
                     const DrawGraphObjects& objects)
    : ShownWatcher(Required(objects.panel, "panel")),
      fillBtnImages(objects.fillBtnImages),
      revBtnImages(objects.revBtnImages),
      itemBtnImages(objects.itemBtnImages),
      dataManager_(dataManager),
      manageTheatre_(manageTheatre),
      ui_(objects) {
  Required(ui_.titleText, "title");
  for (size_t i = 0; i < graphs.size(); ++i) graphs[i] = std::make_unique<LineGraph>(ui_.graphs[i]);
  // Button 0 is the average, so button i selects type i - 1: button 3 selects show time 2. The
  // callbacks hold `this`, which is why the class can't be copied.
  for (size_t i = 0; i < fillBtnImages.size(); ++i)
    taps_.push_back(
        fillBtnImages[i]->OnTap([this, i] { FillTypeSelected(static_cast<int>(i) - 1); }));
  for (size_t i = 0; i < revBtnImages.size(); ++i)
    taps_.push_back(
        revBtnImages[i]->OnTap([this, i] { RevenueTypeSelected(static_cast<int>(i)); }));
  for (size_t i = 0; i < itemBtnImages.size(); ++i)
    taps_.push_back(itemBtnImages[i]->OnTap([this, i] { ItemTypeSelected(static_cast<int>(i)); }));
}

// Without a current theatre the title is emptied and the tabs are still painted, but the draw
// methods return early and leave the graphs as they were.
void DrawGraph::Fill() {
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  ui_.titleText->GetText().text = theatre ? theatre->theatreName.str() : "";
  FillTypeSelected(-1);
  RevenueTypeSelected(0);
  ItemTypeSelected(0);
}

// The check comes before the painting because type + 1 is used as a tab index.
void DrawGraph::FillTypeSelected(int type) {
  if (!InRange(type, -1, fillBtnImages.size())) return;
  PaintTabs(fillBtnImages, type + 1);
  DrawFillRate(type);
}

void DrawGraph::RevenueTypeSelected(int type) {
  if (!InRange(type, 0, revBtnImages.size())) return;
  PaintTabs(revBtnImages, type);
  DrawRevenue(type);
}

void DrawGraph::ItemTypeSelected(int type) {
  if (!InRange(type, 0, itemBtnImages.size())) return;
  PaintTabs(itemBtnImages, type);
  DrawItems(type);
}

void DrawGraph::DrawFillRate(int type) {
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre || type < -1 || type >= kShowSlots) return;
  const Array2D<float>& fill = theatre->stats.fillHistory;
  std::vector<float> values(graph::kDays, 0);
  // Stops at the shorter of the graph and the history; days without a column keep the 0 set above.
  for (int d = 0; d < graph::kDays && d < fill.cols; ++d) {
    if (type >= 0) {
      // Rows are show slots and columns are days. A slot without a row draws as 0.
      values[static_cast<size_t>(d)] = type < fill.rows ? fill(type, d) : 0;
      continue;
    }
    float sum = 0;
    for (int slot = 0; slot < kShowSlots && slot < fill.rows; ++slot) sum += fill(slot, d);
    // Divides by all the slots, even when some have no row, so a missing slot counts as an empty
    // show: with five slots, fills of 0.5 and 1.0 and nothing else average 0.3.
    values[static_cast<size_t>(d)] = sum / static_cast<float>(kShowSlots);
  }
  // Fill is a share with fixed bounds, so its axis labels are constant, while the other two graphs
  // take theirs from the data.
  graphs[0]->SetAxisLabels(kFillLabels);
  graphs[0]->SetLegend(dataManager_.world.tables.texts.Get(kFillLegends[type + 1]),
                       graph::kLineColor);
  DrawLines(FillPoints(values), graph::kLineColor, 0);
}

void DrawGraph::DrawRevenue(int type) {
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre || type < 0 || type > 3) return;
  const Statistics& s = theatre->stats;
  std::vector<int64_t> values;
  for (int d = 0; d < graph::kDays; ++d) {
    const int64_t tickets = At(s.ticketRevenueHistory, d);
    const int64_t food = At(s.foodRevenueHistory, d);
    const int64_t ads = At(s.adRevenueHistory, d);
    // The order matches the tab types, so `type` is the index and the guard at the top keeps it in
    // bounds. Tickets 100, food 40 and ads 10 give 150 for type 0 and 40 for type 2.
    const int64_t byType[] = {tickets + food + ads, tickets, food, ads};
    values.push_back(byType[type]);
  }
  // The axis and the points must come from the same ScaledGraph, or the line would not fit its
  // labels.
  const ScaledGraph g = ScaleGraph(values, "$");
  graphs[1]->ShowScale(g);
  graphs[1]->SetLegend(dataManager_.world.tables.texts.Get(kRevenueLegends[type]),
                       graph::kLineColor);
  DrawLines(g.points, graph::kLineColor, 1);
}

void DrawGraph::DrawItems(int type) {
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre || type < 0 || type > 1) return;
  // The guard above leaves only 0 and 1, so whatever is not 0 is food.
  const std::vector<int32_t>& history =
      type == 0 ? theatre->stats.ticketsSold : theatre->stats.foodItemsSold;
  std::vector<int64_t> values;
  for (int d = 0; d < graph::kDays; ++d) values.push_back(At(history, d));
  const ScaledGraph g = ScaleGraph(values, "");
  graphs[2]->ShowScale(g);
  graphs[2]->SetLegend(dataManager_.world.tables.texts.Get(kItemLegends[type]), graph::kLineColor);
  DrawLines(g.points, graph::kLineColor, 2);
}

// `anchorIndex` picks the graph: 0 fill, 1 revenue, 2 items. Other values are ignored.
void DrawGraph::DrawLines(const std::vector<Vec2>& pricePoints, Color lineColor, int anchorIndex) {
  if (anchorIndex < 0 || anchorIndex >= static_cast<int>(graphs.size())) return;
  graphs[static_cast<size_t>(anchorIndex)]->DrawLines(pricePoints, lineColor);
}

}  // namespace kt
