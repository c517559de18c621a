#pragma once
// The authored settings panel (SETTINGS): two switches, the outside links, the tutorial replay
// and the version line.
#include <vector>

#include "platform/ui.h"
#include "shell/settings.h"
#include "state/text_table.h"

namespace kt {

SettingsObjects BuildSettingsScreen(const std::vector<UiObject*>& allPanels,
                                    const TextTable& texts);

}  // namespace kt
