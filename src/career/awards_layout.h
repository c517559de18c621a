#pragma once
// The award show's stage over the tower: the title, the curtain, the category with its envelope
// and, once opened, the winner's portrait, name, movie and prize.
#include "career/award_ceremony.h"
#include "platform/ui.h"
#include "state/text_table.h"

namespace kt {

AwardObjects BuildAwardCeremony(const TextTable& texts, UiObject& root);

}  // namespace kt
