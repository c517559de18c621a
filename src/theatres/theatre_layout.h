#pragma once
// The authored theatre screens: the management screen (MANAGETHEATRE), the sale screen
// (BUYTHEATRE), and the theatre row the movie-scheduling list copies once per owned theatre.
#include "platform/ui.h"
#include "state/text_table.h"
#include "theatres/manage_theatre.h"

namespace kt {

struct TheatreScreenObjects {
  ManageTheatreObjects screens;
  UiObject* upgradesButton =
      nullptr;  // "THEATREUPGRADE": opens the upgrades of the current theatre
  UiObject* modernizeButton = nullptr;  // "MODERNIZE"
};

// Fills the "content" of the two panels.
TheatreScreenObjects BuildTheatreScreens(const TextTable& texts, UiObject& manageContent,
                                         UiObject& buyContent);

// The row template "FillTheatreDetailItem" under `parent`, inactive: 940 x 280 units, pivot and
// anchors at the top centre so copies stack downwards by their anchored position. A copy is
// renamed ("row0", ...), shown, and handed to a FillTheatreDetailItem.
UiObject& BuildTheatreDetailItem(UiObject& parent);

inline constexpr float kTheatreDetailItemWidth = 940;
inline constexpr float kTheatreDetailItemHeight = 280;

}  // namespace kt
