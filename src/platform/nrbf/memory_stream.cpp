#include "platform/nrbf/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kt::nrbf {

void MemoryStream::Write(const void* data, size_t count) {
  if (count == 0) return;
  if (count > buffer.max_size() - size) throw std::length_error("memory stream too large");
  size_t needed = size + count;
  if (needed > buffer.size()) {
    // Same rule as the platform stream the save format grew up with: at least
    // 256, at least double, at least what this write needs.
    size_t grown = std::max({needed, kInitialCapacity, buffer.size() * 2});
    buffer.resize(grown, 0);
  }
  std::memcpy(buffer.data() + size, data, count);
  size = needed;
}

}  // namespace kt::nrbf
