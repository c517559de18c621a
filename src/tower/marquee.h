#pragma once
// The board on the tower's roof: the company's name in lights and, beneath it, the best-rated
// movie on any of its screens. It follows every rename and every change of programme.
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"
#include "state/game_data.h"

namespace kt {

class DataManager;

class Marquee : public Component {
 public:
  static constexpr const char* kNothingShowing = "No movie showing yet";

  Marquee(DataManager& dataManager, UiObject& companyName, UiObject& nowShowing);
  Marquee(const Marquee&) = delete;
  Marquee& operator=(const Marquee&) = delete;

  // Cheap enough for every frame: a few theatres, and a label only changes when its text does.
  void Update(float dt) override;
  void Refresh();

  // The line under the name: the title of the best-rated movie a theatre shows (the first
  // theatre's among equals), or kNothingShowing.
  static std::string NowShowing(const PlayerData& player);

  UiObject* companyName;
  UiObject* nowShowing;

 private:
  DataManager& dataManager_;
};

}  // namespace kt
