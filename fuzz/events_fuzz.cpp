// Reads arbitrary bytes as the queued events file: it must never crash, and whatever it accepts
// must be written back, generation by generation, to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "state/queued_events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<kt::EventGeneration> read;
  try {
    read = kt::DecodeEventFile(text);
  } catch (const kt::EventFileError&) {
    return 0;
  }
  std::vector<kt::EventBlock> blocks;
  for (const kt::EventGeneration& g : read) blocks.push_back({g.saveFingerprint, g.text});
  const std::vector<kt::EventGeneration> again = kt::DecodeEventFile(kt::EncodeEventFile(blocks));
  // A generation given way to a later one of the same save is dropped; the newest stays.
  for (const kt::EventGeneration& g : read) {
    const kt::EventGeneration* newest = kt::FindGeneration(read, g.saveFingerprint);
    const kt::EventGeneration* back = kt::FindGeneration(again, g.saveFingerprint);
    if (!back || back->text != newest->text) std::abort();
  }
  return 0;
}
