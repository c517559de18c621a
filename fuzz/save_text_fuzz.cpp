// The save file as the game reads it: Base64 text into DecodeSave. Only SaveFormatError may
// escape; a game that loads must load again, unchanged, from the text the game writes for it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "save_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  kt::GamePtr game;
  try {
    game = kt::DecodeSave(text);
  } catch (const kt::SaveFormatError&) {
    return 0;
  }
  if (!game) kt::fuzz::Finding("DecodeSave returned no game and no error");
  kt::GamePtr again;
  try {
    again = kt::DecodeSave(kt::EncodeSave(*game));
  } catch (const kt::SaveFormatError& e) {
    kt::fuzz::Finding(std::string("the game's own save text does not load: ") + e.what());
  }
  if (!again) kt::fuzz::Finding("the game's own save text loads as nothing");
  kt::fuzz::CheckSameGame(*game, *again);
  kt::fuzz::CheckRoundTrip(*game);
  return 0;
}
