#pragma once
// Ends the first-run guide in a started game, as for a player who has been through it: while its
// bubble shows it takes every tap, and the tests of the other screens tap through the input.
#include "app/scene/scene.h"
#include "shell/panel_manager.h"
#include "shell/tutorial.h"

namespace kt::testing {

inline void EndGuide(Scene& scene) {
  TutorialData& record = scene.Data().data->tutorial;
  record.baseTutorialIndex = Tutorial::kFinished;
  while (record.panelTutorialShown.size() < static_cast<size_t>(kPanelCount))
    record.panelTutorialShown.Add(false);
  for (size_t i = 0; i < record.panelTutorialShown.size(); ++i)
    record.panelTutorialShown.Set(i, true);
  Tutorial& guide = scene.Get<Tutorial>();
  guide.textsToShow.clear();
  guide.ShowNextText();  // nothing left: the bubble goes
  guide.HideFinger();
  if (guide.tutorialFloorMask) guide.tutorialFloorMask->Hide();
}

}  // namespace kt::testing
