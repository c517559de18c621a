#pragma once
// The first-run guide's numbers (tutorial.json).

namespace kt {

struct TutorialConfig {
  float fingerSeconds = 2;  // the pointing finger hides itself this long after it shows
  // Where the dimming mask's hole sits, its middle this far below the top of the tower's content
  // (negative, downwards): on the storey of the movie list's door and on the first theatre's.
  float movieListMaskY = 0;
  float firstTheatreMaskY = 0;
};

}  // namespace kt
