#pragma once
// The tutorial. For now it only keeps the panel switches it is told about, in order: the texts,
// the finger and the base steps come with the tutorial itself. Until then nothing reacts to them.
#include <vector>

namespace kt {

class Tutorial {
 public:
  static Tutorial* Instance;

  Tutorial();
  ~Tutorial();
  Tutorial(const Tutorial&) = delete;
  Tutorial& operator=(const Tutorial&) = delete;

  // After every panel switch: the panel now open, or -1 when the player is back on the tower.
  void OnPanelOpened(int panelID);

  // Every OnPanelOpened argument so far, oldest first (recorded only; see above).
  std::vector<int> openedPanels;
};

}  // namespace kt
