#pragma once
// The save limits (saves.json).
#include <cstdint>

namespace kt {

struct SaveConfig {
  int32_t maxSaveFileBytes = 0;    // a save file larger than this is refused without reading it
  int32_t backupFlushSeconds = 0;  // most seconds of play between backups that wait for the disk
  int32_t maxGameHours = 0;        // a loaded save's game times are held at or below this
  int32_t maxModLevel = 0;         // a loaded theatre's modernizations are held at or below this
};

}  // namespace kt
