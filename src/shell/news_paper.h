#pragma once
// The newspaper page: press news and level-ups, with the level-up bonus (and sometimes a crystal
// that adds to the ultra time boost) paid the moment the page is shown.
#include <string>

#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "shell/event_manager.h"
#include "state/data_manager.h"

namespace kt {

class NewsPaper : public Component {
 public:
  using EventClosed = EventManager::EventClosed;

  static constexpr float kCloseBlockSeconds = 0.8f;
  static constexpr float kRotateEverySeconds = 15;
  static constexpr const char* kRotateState = "NewsRotate";
  // The level bonus as paid: "+11,000$ added".
  static std::string BonusText(int64_t bonus);

  struct Objects {
    UiObject* parent = nullptr;
    UiObject* headLine = nullptr;
    UiObject* newsContent = nullptr;
    UiObject* rotateAni = nullptr;  // carries the "NewsRotate" clip
    UiObject* bonusPanel = nullptr;
    UiObject* bonusAmountDisplay = nullptr;
    UiObject* crystalDisplay = nullptr;
  };

  NewsPaper(Scheduler& scheduler, Services& services, DataManager& dataManager,
            const Objects& objects);
  ~NewsPaper() override;
  NewsPaper(const NewsPaper&) = delete;
  NewsPaper& operator=(const NewsPaper&) = delete;

  // `shown`: it was shown before (a restart), so its reward is paid already.
  void ShowNews(const NewsEvent& news, bool shown, EventClosed toCall);
  // The page's close control; does nothing in the first 0.8 s.
  void CloseNews();
  void Update(float dt) override;

  UiObject* parent;
  UiObject* headLine;
  UiObject* newsContent;
  UiObject* rotateAni;
  UiObject* bonusPanel;
  UiObject* bonusAmountDisplay;
  UiObject* crystalDisplay;
  bool closeBlocked = false;
  float countLastNewsTime = 0;

 private:
  void UnBlock() { closeBlocked = false; }

  Scheduler& scheduler_;
  Services& services_;
  DataManager& dataManager_;
  EventClosed saveCallback_;
  RoutineId unblock_ = 0;
};

}  // namespace kt
