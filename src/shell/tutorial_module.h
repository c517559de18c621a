#pragma once
// The first-run guide's scene as one module, built after the tower: the bubble, the finger and
// the floor mask, handed to the shell's Tutorial together with the four places the finger points
// at, found in the screens by their names. It also lets the start procedure continue the guide.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "shell/tutorial.h"
#include "shell/tutorial_layout.h"

namespace kt {

class TutorialModule : public Module {
 public:
  explicit TutorialModule(GameContext& context);
  ~TutorialModule() override;

  TutorialObjects objects;
  std::unique_ptr<FingerAutoDeactivate> fingerTimer;

 private:
  GameContext& context_;
  Tutorial& tutorial_;
  std::vector<Subscription> registrations_;  // the bubble's tap and the finger's timer
};

std::unique_ptr<Module> BuildTutorialModule(GameContext& context);

}  // namespace kt
