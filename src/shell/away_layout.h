#pragma once
// The authored "While you were away" panel: a card over a shade, with the time lines, the income
// by kind, the shows, the released movies, what waits, and the one button that closes it.
#include "platform/ui.h"
#include "shell/away_summary.h"
#include "state/text_table.h"

namespace kt {

// Builds the panel under `root`, hidden; the caller places it among the root's layers.
AwayObjects BuildAwaySummary(UiObject& root, const TextTable& texts);

}  // namespace kt
