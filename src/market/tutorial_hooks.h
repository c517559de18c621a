#pragma once
// What the library screens tell the first-run tutorial: its step lives in the game, the finger
// and the text bubble belong to the tutorial screen.
#include <string>

namespace kt {

inline constexpr int kTutorialMovieStep = 2;  // the player is guided through the movie list

class Tutorial;

// Each does nothing (the index: finished) without a guide.
int BaseTutorialIndex(const Tutorial* tutorial);
void HideTutorialFinger(Tutorial* tutorial);
void SendTutorialStep(Tutorial* tutorial, const std::string& step);

}  // namespace kt
