#pragma once
// The authored advertising screen (ADVERTISEMENT): a scroll list of offers, each a header that
// opens to the owned theatres beneath it.
#include <vector>

#include "platform/ui.h"
#include "state/text_table.h"
#include "theatres/manage_ads.h"

namespace kt {

inline constexpr float kAdItemWidth = 972;
inline constexpr float kAdTheatreRowWidth = 930;

ManageAdsObjects BuildAdScreen(const TextTable& texts, const std::vector<UiObject*>& allPanels);
// The offer template "FillAdItem" and the theatre row template "FillTheatreAdDetailItem".
UiObject& BuildAdItem(const TextTable& texts, UiObject& parent);
UiObject& BuildTheatreAdDetailItem(const TextTable& texts, UiObject& parent);

}  // namespace kt
