// Arbitrary bytes into the save reader: it must either return a graph or
// throw FormatError, never crash, hang or run out of memory.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    kt::nrbf::Graph g = kt::nrbf::Read(std::span<const uint8_t>(data, size));
    // Walk what came back the way a schema layer would.
    for (const auto& o : g.Objects()) {
      if (o.IsClass()) {
        for (const auto& v : o.AsClass().values) {
          if (v.IsReference()) (void)g.Deref(v);
        }
      }
    }
  } catch (const kt::nrbf::FormatError&) {
  }
  return 0;
}
