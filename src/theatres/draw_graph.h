#pragma once
// The statistics of the current theatre (THEATRESTATS): three 30-day graphs (seat fill, revenue,
// items sold), each with tabs choosing what it shows.
#include <array>
#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"
#include "shell/line_graph.h"
#include "shell/screen_list.h"

namespace kt {

class DataManager;
class ManageTheatre;

struct DrawGraphObjects {
  UiObject* panel = nullptr;
  UiObject* titleText = nullptr;
  std::array<LineGraphObjects, 3> graphs{};  // 0 fill, 1 revenue, 2 items
  std::vector<UiObject*> fillBtnImages;      // average, then the five show times
  std::vector<UiObject*> revBtnImages;       // all, tickets, food, ads
  std::vector<UiObject*> itemBtnImages;      // tickets, food items
};

class DrawGraph : public ShownWatcher {
 public:
  DrawGraph(DataManager& dataManager, ManageTheatre& manageTheatre,
            const DrawGraphObjects& objects);
  DrawGraph(const DrawGraph&) = delete;
  DrawGraph& operator=(const DrawGraph&) = delete;

  void OnShown() override { Fill(); }
  void Fill();
  // Tabs: -1 the average fill, 0 to 4 one show time.
  void FillTypeSelected(int type);
  // 0 all revenue, 1 tickets, 2 food, 3 ads.
  void RevenueTypeSelected(int type);
  // 0 tickets sold, 1 food items sold.
  void ItemTypeSelected(int type);
  void DrawFillRate(int type);
  void DrawRevenue(int type);
  void DrawItems(int type);
  void DrawLines(const std::vector<Vec2>& pricePoints, Color lineColor, int anchorIndex);

  std::array<std::unique_ptr<LineGraph>, 3> graphs;
  std::vector<UiObject*> fillBtnImages;
  std::vector<UiObject*> revBtnImages;
  std::vector<UiObject*> itemBtnImages;

 private:
  DataManager& dataManager_;
  ManageTheatre& manageTheatre_;
  DrawGraphObjects ui_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
