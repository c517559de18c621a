// Open-addressing hash map for the encoder's and decoder's id tables: keys and values in one
// contiguous array, linear probing, no erase. Lookups touch one or two cache lines instead of
// following tree or bucket nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kt::nrbf {

template <class K, class V, class Hash>
class FlatMap {
 public:
  size_t Size() const { return count_; }

  // Makes room for `n` entries without growing again.
  void Reserve(size_t n) {
    size_t want = 16;
    while (want / 2 < n) want *= 2;
    if (want > slots_.size()) Rehash(want);
  }

  V* Find(const K& key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Start(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  const V* Find(const K& key) const { return const_cast<FlatMap*>(this)->Find(key); }

  // Inserts when absent. Returns the entry and whether it is new.
  std::pair<V*, bool> Insert(const K& key, const V& value) {
    if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    for (size_t i = Start(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (!s.used) {
        s.used = true;
        s.key = key;
        s.value = value;
        ++count_;
        return {&s.value, true};
      }
      if (s.key == key) return {&s.value, false};
    }
  }

 private:
  struct Slot {
    K key{};
    V value{};
    bool used = false;
  };

  size_t Start(const K& key) const { return Hash{}(key) & mask_; }

  void Rehash(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    count_ = 0;
    for (const Slot& s : old)
      if (s.used) Insert(s.key, s.value);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

// Object ids are small counters in practice, but a stream may use any 32-bit value.
struct IdHash {
  size_t operator()(int32_t id) const noexcept {
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32);
  }
};

}  // namespace kt::nrbf
