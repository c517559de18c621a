/*
 * Builds cards that pair a line graph with a row of tabs, and stacks three of them into the
 * statistics screen. BuildGraphCard returns the graph's objects and appends the tabs to the
 * caller's list; the office screen uses it too. BuildStatisticsScreen collects both for each graph
 * in DrawGraphObjects, which StatisticsModule passes to DrawGraph.
 */
#include "theatres/statistics_layout.h"

#include "shell/line_graph_layout.h"
#include "shell/panel_manager.h"
#include "shell/widgets.h"
#include "theatres/tab_group.h"

namespace kt {

namespace {
constexpr float kWidth = 972;  // the panel's content
constexpr float kPad = 20;
constexpr float kTabHeight = 120;
constexpr float kTabGap = 10;
constexpr float kTitleHeight = 76;
constexpr float kCardHeight = 470;
constexpr float kCardGap = 12;
}  // namespace

// The tabs are appended, not assigned, so tabsOut should be empty on entry if its indices are to
// match tabNames.
LineGraphObjects BuildGraphCard(UiObject& parent, const std::string& name, float top, float height,
                                const std::vector<std::string>& tabNames,
                                std::vector<UiObject*>& tabsOut) {
  UiObject& card =
      parent.AddChild(name).At({0.5f, 1}, {0, -top}, {kWidth, height}).Sprite("ui/row");
  card.image->raycastTarget = false;
  const float inner = kWidth - 2 * kPad;
  // The graph gets the height left after the tab row and two pads: 470 - 120 - 40 = 310 on a
  // statistics card, 760 - 120 - 40 = 600 in the office.
  LineGraphObjects g =
      BuildLineGraph(card, "graph", {kPad, kPad - 6}, {inner, height - kTabHeight - 2 * kPad});
  const float count = static_cast<float>(tabNames.size());
  // Shares the inner width of 932 among the tabs after taking off the gaps: six tabs are (932 -
  // 50) / 6 = 147 wide, two are (932 - 10) / 2 = 461.
  const float tabWidth = (inner - (count - 1) * kTabGap) / count;
  for (size_t i = 0; i < tabNames.size(); ++i) {
    UiObject& tab = MakeButton(card, name + "Tab" + std::to_string(i), tabNames[i], {0, 0},
                               {kPad + static_cast<float>(i) * (tabWidth + kTabGap), kPad},
                               {tabWidth, kTabHeight}, "ui/tab");
    // Each tab starts in the unselected colour, so no tab looks chosen until the group is painted.
    tab.image->tint = tabs::kOther;
    UiObject* label = tab.Find("label");
    label->text->fontSize = tabNames.size() > 4 ? 32 : 36;  // narrower tabs, smaller captions
    label->text->wrap = false;
    label->text->bestFit = true;
    tabsOut.push_back(&tab);
  }
  return g;
}

DrawGraphObjects BuildStatisticsScreen(const TextTable& texts,
                                       const std::vector<UiObject*>& allPanels) {
  DrawGraphObjects o;
  o.panel = allPanels.at(static_cast<size_t>(PanelType::THEATRESTATS));
  UiObject& content = PanelContent(allPanels, PanelType::THEATRESTATS);
  o.titleText = &TopLabel(content, "titleText", 0, 0, {kWidth, kTitleHeight}, "", 54, look::kInk,
                          HAlign::CENTER);
  o.titleText->text->bold = true;
  o.titleText->text->bestFit = true;
  float top = kTitleHeight;
  // The position in graphs and the tab list belong together: 0 fill, 1 revenue, 2 items. The cards
  // start at 76, 558 and 1040, each 470 + 12 below the one before.
  o.graphs[0] =
      BuildGraphCard(content, "fill", top, kCardHeight,
                     {texts.Get("statistics.fill.tab.average"), texts.Get("statistics.fill.tab.10"),
                      texts.Get("statistics.fill.tab.13"), texts.Get("statistics.fill.tab.16"),
                      texts.Get("statistics.fill.tab.20"), texts.Get("statistics.fill.tab.23")},
                     o.fillBtnImages);
  top += kCardHeight + kCardGap;
  o.graphs[1] = BuildGraphCard(content, "revenue", top, kCardHeight,
                               {texts.Get("graph.tab.all"), texts.Get("graph.tab.tickets"),
                                texts.Get("graph.tab.food"), texts.Get("graph.tab.ads")},
                               o.revBtnImages);
  top += kCardHeight + kCardGap;
  o.graphs[2] = BuildGraphCard(content, "items", top, kCardHeight,
                               {texts.Get("graph.tab.tickets"), texts.Get("graph.tab.food")},
                               o.itemBtnImages);
  return o;
}

}  // namespace kt
