#pragma once
// The saved collections. `List` is a growable sequence that keeps what the saved form records:
// its capacity (0, then 4, then doubling as elements are added; never shrinking) and a change
// counter. `Array2D` is a rectangular array with the last index running fastest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kt {

template <typename T>
class List {
 public:
  using value_type = T;
  using reference = typename std::vector<T>::reference;
  using const_reference = typename std::vector<T>::const_reference;
  List() = default;
  List(std::initializer_list<T> items) {
    for (const T& t : items) Add(t);
  }

  void Add(T item) {
    if (items_.size() == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.push_back(std::move(item));
    ++version_;
  }
  void Insert(size_t index, T item) {
    if (items_.size() == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    ++version_;
  }
  void RemoveAt(size_t index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    ++version_;
  }
  // Removes the first element equal to `item`; false if there is none.
  bool Remove(const T& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    ++version_;
    return true;
  }
  template <typename Pred>
  size_t RemoveAll(Pred pred) {
    size_t before = items_.size();
    items_.erase(std::remove_if(items_.begin(), items_.end(), pred), items_.end());
    size_t removed = before - items_.size();
    if (removed) ++version_;
    return removed;
  }
  void Clear() {
    items_.clear();
    ++version_;
  }
  template <typename Less>
  void Sort(Less less) {
    std::stable_sort(items_.begin(), items_.end(), less);
    ++version_;
  }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Reading only: replacing an element goes through Set, which counts as a change.
  const_reference operator[](size_t i) const { return items_[i]; }
  const_reference at(size_t i) const { return items_.at(i); }
  const_reference back() const { return items_.back(); }
  void Set(size_t index, T item) {
    items_.at(index) = std::move(item);
    ++version_;
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<T>& Items() const { return items_; }

  size_t Capacity() const { return capacity_; }
  int32_t Version() const { return version_; }
  // For the save reader: a list exactly as it was stored.
  void Restore(std::vector<T> items, size_t capacity, int32_t version) {
    if (capacity < items.size()) throw std::invalid_argument("List: capacity below size");
    items_ = std::move(items);
    capacity_ = capacity;
    version_ = version;
  }

  friend bool operator==(const List& a, const List& b) { return a.items_ == b.items_; }

 private:
  std::vector<T> items_;
  size_t capacity_ = 0;
  int32_t version_ = 0;
};

template <typename T>
struct Array2D {
  int32_t rows = 0;
  int32_t cols = 0;
  std::vector<T> values;  // rows * cols, row after row

  Array2D() = default;
  Array2D(int32_t r, int32_t c)
      : rows(r), cols(c), values(static_cast<size_t>(r) * static_cast<size_t>(c)) {}
  T& operator()(int32_t r, int32_t c) { return values.at(Index(r, c)); }
  const T& operator()(int32_t r, int32_t c) const { return values.at(Index(r, c)); }
  friend bool operator==(const Array2D& a, const Array2D& b) {
    return a.rows == b.rows && a.cols == b.cols && a.values == b.values;
  }

 private:
  size_t Index(int32_t r, int32_t c) const {
    if (r < 0 || c < 0 || r >= rows || c >= cols) throw std::out_of_range("Array2D index");
    return static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
  }
};

// A saved text that may be absent (a record's text field before anything is written to it).
// Reads as "" when absent; assigning text makes it present.
class SavedString {
 public:
  SavedString() = default;
  SavedString(std::string s) : value_(std::move(s)), null_(false) {}  // NOLINT: implicit by design
  SavedString(const char* s) : value_(s), null_(false) {}             // NOLINT
  static SavedString Null() { return {}; }

  bool IsNull() const { return null_; }
  const std::string& str() const { return value_; }
  operator const std::string&() const { return value_; }  // NOLINT
  const char* c_str() const { return value_.c_str(); }
  bool empty() const { return value_.empty(); }
  size_t size() const { return value_.size(); }

  friend bool operator==(const SavedString& a, const SavedString& b) {
    return a.null_ == b.null_ && a.value_ == b.value_;
  }
  friend bool operator==(const SavedString& a, const std::string& b) { return a.value_ == b; }
  friend bool operator==(const SavedString& a, const char* b) { return a.value_ == b; }
  friend std::string operator+(const SavedString& a, const std::string& b) { return a.value_ + b; }
  friend std::string operator+(const std::string& a, const SavedString& b) { return a + b.value_; }

 private:
  std::string value_;
  bool null_ = true;
};

}  // namespace kt
