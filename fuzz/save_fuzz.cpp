// Arbitrary bytes into the save reader: it either returns a game or throws SaveFormatError. Any
// other exception, a crash, a hang or a sanitizer report is a finding; so is a game that does
// not come back the same after saving it again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "save_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kt::GamePtr game;
  try {
    game = kt::DeserializeGame(std::span<const uint8_t>(data, size));
  } catch (const kt::SaveFormatError&) {
    return 0;
  }
  if (!game) kt::fuzz::Finding("the reader returned no game and no error");
  kt::fuzz::CheckRoundTrip(*game);
  return 0;
}
