// Growable in-memory byte stream. Capacity starts at 256 bytes and at least
// doubles when it grows; Buffer() exposes the whole capacity, zero-filled
// past Size(), because the save text encodes the buffer as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace kt::nrbf {

class MemoryStream {
 public:
  static constexpr size_t kInitialCapacity = 256;

  void Write(const void* data, size_t count) {
    if (count <= buffer.size() - size) {
      if (count != 0) std::memcpy(buffer.data() + size, data, count);
      size += count;
      return;
    }
    Grow(data, count);
  }
  void WriteByte(uint8_t b) {
    if (size < buffer.size()) {
      buffer[size++] = b;
      return;
    }
    Grow(&b, 1);
  }

  size_t Size() const { return size; }
  size_t Capacity() const { return buffer.size(); }
  std::span<const uint8_t> Data() const { return {buffer.data(), size}; }   // written bytes
  std::span<const uint8_t> Buffer() const { return {buffer.data(), buffer.size()}; }  // whole capacity
  // The whole capacity, handed over; the stream is empty after.
  std::vector<uint8_t> TakeBuffer() {
    size = 0;
    return std::move(buffer);
  }

 private:
  void Grow(const void* data, size_t count);  // the slow path of Write

  std::vector<uint8_t> buffer;  // size() is the capacity; bytes past `size` are zero
  size_t size = 0;
};

}  // namespace kt::nrbf
