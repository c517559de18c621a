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
    if (count <= capacity - size) {
      if (count != 0) std::memcpy(storage.data() + size, data, count);
      size += count;
      return;
    }
    Grow(data, count);
  }
  void WriteByte(uint8_t b) {
    if (size < capacity) {
      storage[size++] = b;
      return;
    }
    Grow(&b, 1);
  }

  // Empty again, capacity 0, as a new stream; the memory is kept for the next use, so a stream
  // reused for every save neither reallocates nor copies as it grows.
  void Clear() {
    size = 0;
    capacity = 0;
  }

  size_t Size() const { return size; }
  size_t Capacity() const { return capacity; }
  std::span<const uint8_t> Data() const { return {storage.data(), size}; }        // written bytes
  std::span<const uint8_t> Buffer() const { return {storage.data(), capacity}; }  // whole capacity
  // The whole capacity, handed over; the stream is empty after.
  std::vector<uint8_t> TakeBuffer() {
    storage.resize(capacity);
    size = capacity = 0;
    return std::move(storage);
  }

 private:
  void Grow(const void* data, size_t count);  // the slow path of Write

  std::vector<uint8_t> storage;  // at least `capacity` bytes; those in [size, capacity) are zero
  size_t size = 0;
  size_t capacity = 0;  // the stream's capacity, which the save text shows
};

}  // namespace kt::nrbf
