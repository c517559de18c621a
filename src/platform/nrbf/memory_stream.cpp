#include "platform/nrbf/memory_stream.h"

#include <algorithm>
#include <stdexcept>

namespace kt::nrbf {

void MemoryStream::Grow(const void* data, size_t count) {
  if (count > storage.max_size() - size) throw std::length_error("memory stream too large");
  size_t needed = size + count;
  // Same rule as the platform stream the save format grew up with: at least
  // 256, at least double, at least what this write needs.
  size_t grown = std::max({needed, kInitialCapacity, capacity * 2});
  if (grown > storage.size()) storage.resize(grown);
  // Memory kept from an earlier use may hold old bytes.
  std::fill(storage.begin() + static_cast<std::ptrdiff_t>(capacity),
            storage.begin() + static_cast<std::ptrdiff_t>(grown), uint8_t{0});
  capacity = grown;
  std::memcpy(storage.data() + size, data, count);
  size = needed;
}

}  // namespace kt::nrbf
