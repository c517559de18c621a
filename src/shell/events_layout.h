#pragma once
// The authored pop-up events over the tower: the newspaper page (with its bonus box, crystal
// sign and spin-in) and the premiere of the player's movie.
#include <vector>

#include "platform/ui.h"
#include "shell/news_paper.h"
#include "state/text_table.h"

namespace kt {

struct NewsPaperObjects {
  NewsPaper::Objects news;
  UiObject* closeButton = nullptr;  // "CloseNews"
};

struct PremiereObjects {
  UiObject* moviePremierePanel = nullptr;
  UiObject* movieTitle = nullptr;
  UiObject* movieRating = nullptr;
  UiObject* closeButton = nullptr;  // "ClosePremiere"
  std::vector<UiObject*> stars;     // filled from the left, over their empty outlines
};

NewsPaperObjects BuildNewsPaper(UiObject& root, const TextTable& texts);
PremiereObjects BuildPremiere(UiObject& root, const TextTable& texts);

}  // namespace kt
