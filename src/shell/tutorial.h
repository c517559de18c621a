#pragma once
// The tutorial. For now it only keeps the panel switches and the texts it is told about, in order:
// the bubble, the finger and the base steps come with the tutorial itself. Until then nothing
// reacts to them.
#include <string>
#include <vector>

#include "platform/ui.h"
#include "state/world.h"

namespace kt {

class Tutorial {
 public:
  static Tutorial* Instance;

  explicit Tutorial(World& world);
  ~Tutorial();
  Tutorial(const Tutorial&) = delete;
  Tutorial& operator=(const Tutorial&) = delete;

  // After every panel switch: the panel now open, or -1 when the player is back on the tower.
  void OnPanelOpened(int panelID);

  // Queues one text for the speech bubble. Recorded only, in `customTexts`, until the bubble
  // exists.
  void ShowCustomTutorial(const std::string& toShow);

  // Every OnPanelOpened argument so far, oldest first (recorded only; see above).
  std::vector<int> openedPanels;
  // Every ShowCustomTutorial text so far, oldest first (recorded only).
  std::vector<std::string> customTexts;
  // The pointing finger, which screens hide at their steps; null until the tutorial authors it.
  UiObject* pointerParent = nullptr;

  // The base tutorial's step in the game, -1 when it is over (or no game is loaded).
  int BaseTutorialIndex() const;
  void HideFinger();
  // Tells analytics that the player reached a step of the base tutorial.
  void SendStep(const std::string& step);

 private:
  World& world_;
};

}  // namespace kt
