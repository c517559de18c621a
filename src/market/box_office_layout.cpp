/*
 * Builds the widgets of the box office panel and hands them over as BoxOfficeObjects. Three tabs
 * run across the top, the column captions lie below them and the scroll list fills the rest. The
 * captions reuse the column offsets and widths of the row template, so a change to those constants
 * moves both together. The texts of the rows and the year are left empty here, to be filled when a
 * chart is shown.
 */
#include "market/box_office_layout.h"

#include <string>

#include "market/market_layout.h"
#include "shell/panel_manager.h"
#include "shell/widgets.h"

namespace kt {

namespace {
constexpr float kWidth = kMovieRowWidth;
constexpr float kRowHeight = 120;
constexpr float kRankWidth = 110;
constexpr float kGrossWidth = 300;
constexpr float kPad = 20;
constexpr float kTitleLeft = kRankWidth + kPad;
// What the rank and gross columns leave over: the title starts at 130 and ends 20 units before the
// gross column, which is 300 wide and 20 from the right edge.
constexpr float kTitleWidth = kWidth - kTitleLeft - kGrossWidth - 2 * kPad;
constexpr float kTabHeight = 150;
constexpr float kTabGap = 12;
constexpr float kHeaderTop = kTabHeight + 24;
constexpr float kListTop = kHeaderTop + 64;
// Indexed by chart number, so the order must match BoxOffice::ChartType.
const std::string_view kTabNames[kChartTypes] = {TextKey("box_office.tab.this_year"),
                                                 TextKey("box_office.tab.all_time"),
                                                 TextKey("box_office.tab.mine")};
}  // namespace

// FillChartEntry finds the labels and ownMarker by these child names, so renaming one here breaks
// the lookup there.
UiObject& BuildChartEntry(UiObject& parent) {
  UiObject& row = parent.AddChild("FillChartEntry")
                      .At({0.5f, 1}, {0, 0}, {kWidth, kRowHeight})
                      .Sprite("ui/row");
  // The company's own movies: a highlighted row and a star as well as their colour; first, so
  // it lies beneath the labels.
  UiObject& own = Decor(row.AddChild("ownMarker").Stretch().Sprite("ui/row_selected"));
  DecorAt(own, "star", "ui/star", {0, 1}, {6, -6}, {44, 44});
  // The own rank's light green reads on a dark disc, not on the pale highlight.
  constexpr float kBadge = 84;
  // Centres the disc behind the rank: its left edge is 20 + (110 - 84) / 2 = 33, so its middle is
  // at 75, the same as that of the label, which runs from 20 to 130.
  DecorAt(own, "rankBadge", "ui/round", {0, 0.5f}, {kPad + (kRankWidth - kBadge) / 2, 0},
          {kBadge, kBadge})
      .GetImage()
      .tint = look::kInk;
  own.Hide();
  UiObject& rank =
      TextAt(row, "movieRank", "", {0, 0.5f}, {kPad, 0}, {kRankWidth, 80}, 46, HAlign::CENTER);
  rank.text->bold = true;
  UiObject& title =
      TextAt(row, "movieTitle", "", {0, 0.5f}, {kTitleLeft, 0}, {kTitleWidth, 100}, 38);
  title.text->bestFit = true;
  UiObject& gross =
      TextAt(row, "movieGrossing", "", {1, 0.5f}, {-kPad, 0}, {kGrossWidth, 80}, 38, HAlign::RIGHT);
  gross.text->bold = true;
  gross.text->bestFit = true;
  // The row is only a template to copy, so it must not show up itself.
  row.Hide();
  return row;
}

BoxOfficeObjects BuildBoxOffice(const TextTable& texts, const std::vector<UiObject*>& panels) {
  BoxOfficeObjects o;
  o.panel = panels.at(static_cast<size_t>(PanelType::BOXOFFIC));
  UiObject& content = PanelContent(panels, PanelType::BOXOFFIC);
  // Three tabs and the two gaps between them fill the width exactly: were it 984, each tab would
  // be 320 wide and they would start at 0, 332 and 664.
  const float tabWidth = (kWidth - 2 * kTabGap) / kChartTypes;
  for (int i = 0; i < kChartTypes; ++i) {
    const float x = static_cast<float>(i) * (tabWidth + kTabGap);
    UiObject& tab = content.AddChild("chartType" + std::to_string(i))
                        .At({0, 1}, {x, 0}, {tabWidth, kTabHeight})
                        .Sprite("ui/white");
    tab.GetButton();
    const bool withYear = i == BoxOffice::THISYEAR;
    // Without a year the name is centred in the tab, 40 + 70 + 40 = 150 high. The tab with the
    // year moves it up to 14 to make room for the second line.
    UiObject& name =
        TextAt(tab, "label", texts.Get(kTabNames[i]), {0.5f, 1}, {0, withYear ? -14.0f : -40.0f},
               {tabWidth - 20, 70}, 44, HAlign::CENTER, look::kCream);
    name.text->bold = true;
    name.text->bestFit = true;
    if (withYear)
      o.yearLabel = &TextAt(tab, "yearLabel", "", {0.5f, 0}, {0, 14}, {tabWidth - 20, 60}, 40,
                            HAlign::CENTER, look::kGold);
    o.chartTypeImages[static_cast<size_t>(i)] = &tab;
  }
  TextAt(content, "rankCaption", "#", {0, 1}, {kPad, -kHeaderTop}, {kRankWidth, 56}, 36,
         HAlign::CENTER, look::kMuted);
  TextAt(content, "titleCaption", texts.Get("box_office.caption.movie"), {0, 1},
         {kTitleLeft, -kHeaderTop}, {kTitleWidth, 56}, 36, HAlign::LEFT, look::kMuted);
  TextAt(content, "grossCaption", texts.Get("box_office.caption.gross"), {1, 1},
         {-kPad, -kHeaderTop}, {kGrossWidth, 56}, 36, HAlign::RIGHT, look::kMuted);
  o.rowTemplate = &BuildChartEntry(Templates(content));
  // The list starts at 150 + 24 + 64 = 238, below the tabs and the captions.
  o.chartContainer = &BuildScrollList(content, "chartList", kListTop);
  o.chartContainer->name = "chartContainer";
  o.emptyLabel = &BuildEmptyListLabel(content, "noMoviesLabel", texts.Get("box_office.empty"));
  return o;
}

}  // namespace kt
