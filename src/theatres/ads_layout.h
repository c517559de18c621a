#pragma once
// The authored advertising screen (ADVERTISEMENT): a scroll list of offers, each a header that
// opens to the owned theatres beneath it.
#include <vector>

#include "platform/ui.h"
#include "theatres/manage_ads.h"

namespace kt {

inline constexpr float kAdItemWidth = 972;
inline constexpr float kAdTheatreRowWidth = 930;

ManageAdsObjects BuildAdScreen(const std::vector<UiObject*>& allPanels);
// The offer template "FillAdItem" and the theatre row template "FillTheatreAdDetailItem".
UiObject& BuildAdItem(UiObject& parent);
UiObject& BuildTheatreAdDetailItem(UiObject& parent);

}  // namespace kt
