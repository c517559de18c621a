#pragma once
// The company office (OFFICE): the company's name (tapped, renamed), its logo (switched through
// the advertisers' logos), level, reputation, all-time revenue, the inflation rate and a 30-day
// revenue graph of the theatres and the licensing.
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"
#include "shell/line_graph.h"
#include "shell/screen_list.h"

namespace kt {

class DataManager;
class PanelManager;

struct CompanyOfficeObjects {
  UiObject* panel = nullptr;
  UiObject* changeNameButton = nullptr;  // "ChangeCompanyName"
  UiObject* nameText = nullptr;
  UiObject* logoImage = nullptr;
  UiObject* switchLogoButton = nullptr;  // "SwitchLogo"
  UiObject* levelText = nullptr;
  UiObject* levelBar = nullptr;  // its image's fill is the way to the next level
  UiObject* reputationText = nullptr;
  UiObject* revenueText = nullptr;
  UiObject* inflationText = nullptr;
  LineGraphObjects graph;
  std::vector<UiObject*> revBtnImages;  // all, tickets, food, ads, licensing
};

class CompanyOffice : public ShownWatcher {
 public:
  CompanyOffice(DataManager& dataManager, PanelManager& panelManager,
                const CompanyOfficeObjects& objects);
  CompanyOffice(const CompanyOffice&) = delete;
  CompanyOffice& operator=(const CompanyOffice&) = delete;

  void OnShown() override { Fill(); }
  void Fill();
  // 0 all revenue, 1 tickets, 2 food, 3 ads (of all theatres), 4 licensing.
  void RevenueTypeSelected(int type);
  void SwitchLogo();
  void ChangeCompanyName();
  // Stores the typed name as typed; a blank one keeps the old name (the news open with it).
  void EndEdit(const std::string& input);
  void CalculateFill();
  void DrawRevenue(int type);
  void DrawLines(const std::vector<Vec2>& pricePoints, Color lineColor, int anchorIndex);

  std::unique_ptr<LineGraph> revenueGraph;
  std::vector<UiObject*> revBtnImages;

 private:
  DataManager& dataManager_;
  PanelManager& panelManager_;
  CompanyOfficeObjects ui_;
  std::vector<Subscription> taps_;
};

struct InflationConfig;

// The inflation rate the office shows, in whole percent, at game time `gameTime`.
int32_t InflationPercent(int64_t gameTime, const InflationConfig& c);

}  // namespace kt
