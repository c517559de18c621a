// Open-addressing hash map for the encoder's and decoder's id tables: keys and values in one
// contiguous array, linear probing, no erase. Lookups touch one or two cache lines instead of
// following tree or bucket nodes.
#pragma once

#include <algorithm>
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

  // Empty again, keeping its room: a table filled again and again (one per save) is neither
  // reallocated nor wiped.
  void Clear() {
    count_ = 0;
    if (++stamp_ == 0) {
      for (Slot& s : slots_) s.stamp = 0;
      stamp_ = 1;
    }
  }

  V* Find(const K& key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Start(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.stamp != stamp_) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  const V* Find(const K& key) const { return const_cast<FlatMap*>(this)->Find(key); }

  // Inserts when absent. Returns the entry and whether it is new.
  std::pair<V*, bool> Insert(const K& key, const V& value) {
    if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    for (size_t i = Start(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.stamp != stamp_) {
        s.stamp = stamp_;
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
    uint32_t stamp = 0;  // in use when it is the table's stamp
  };

  size_t Start(const K& key) const { return Hash{}(key)&mask_; }

  void Rehash(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    const uint32_t oldStamp = stamp_;
    slots_.assign(capacity, Slot{});
    stamp_ = 1;
    mask_ = capacity - 1;
    count_ = 0;
    for (const Slot& s : old)
      if (s.stamp == oldStamp) Insert(s.key, s.value);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
  uint32_t stamp_ = 1;
};

// Object ids are small counters in practice, but a stream may use any 32-bit value.
struct IdHash {
  size_t operator()(int32_t id) const noexcept {
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32);
  }
};

}  // namespace kt::nrbf

namespace kt::nrbf {

// Object id -> a place, for ids as writers hand them out: counters from 1 up (and their
// negatives for value records) sit in two vectors indexed by the id; any other id, up to the
// full 32-bit range a hostile stream may use, goes to a hash map. `denseLimit` bounds the
// vectors (callers pass a figure tied to the input size).
class IdIndex {
 public:
  static constexpr uint32_t kAbsent = UINT32_MAX;

  explicit IdIndex(size_t denseLimit = 0) : denseLimit_(denseLimit) {}

  // The place of `id`, or kAbsent.
  uint32_t Get(int32_t id) const {
    if (const std::vector<uint32_t>* dense = Dense(id)) {
      size_t i = Offset(id);
      return i < dense->size() ? (*dense)[i] : kAbsent;
    }
    const uint32_t* v = sparse_.Find(id);
    return v ? *v : kAbsent;
  }

  // Records `id` at `place` (not kAbsent); false when the id is there already.
  bool Insert(int32_t id, uint32_t place) {
    if (std::vector<uint32_t>* dense = Dense(id)) {
      size_t i = Offset(id);
      if (i >= dense->size())
        dense->resize(std::min(denseLimit_, std::max(i + 1, dense->size() * 2)), kAbsent);
      if ((*dense)[i] != kAbsent) return false;
      (*dense)[i] = place;
      return true;
    }
    return sparse_.Insert(id, place).second;
  }

  // Changes the place of an id that is there.
  void Set(int32_t id, uint32_t place) {
    if (std::vector<uint32_t>* dense = Dense(id)) {
      (*dense)[Offset(id)] = place;
    } else {
      *sparse_.Find(id) = place;
    }
  }

 private:
  static size_t Offset(int32_t id) {
    return id > 0 ? static_cast<size_t>(id) : static_cast<size_t>(-static_cast<int64_t>(id));
  }
  const std::vector<uint32_t>* Dense(int32_t id) const {
    return const_cast<IdIndex*>(this)->Dense(id);
  }
  std::vector<uint32_t>* Dense(int32_t id) {
    if (Offset(id) >= denseLimit_) return nullptr;
    return id > 0 ? &positive_ : &negative_;
  }

  size_t denseLimit_;
  std::vector<uint32_t> positive_;  // by id
  std::vector<uint32_t> negative_;  // by -id
  FlatMap<int32_t, uint32_t, IdHash> sparse_;
};

}  // namespace kt::nrbf
