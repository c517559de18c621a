#include "platform/nrbf/memory_stream.h"

#include <algorithm>
#include <stdexcept>

namespace kt::nrbf {

void MemoryStream::Grow(const void* data, size_t count) {
  if (count > buffer.max_size() - size) throw std::length_error("memory stream too large");
  size_t needed = size + count;
  // Same rule as the platform stream the save format grew up with: at least
  // 256, at least double, at least what this write needs.
  size_t grown = std::max({needed, kInitialCapacity, buffer.size() * 2});
  buffer.resize(grown, 0);
  std::memcpy(buffer.data() + size, data, count);
  size = needed;
}

}  // namespace kt::nrbf
