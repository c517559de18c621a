#pragma once
// How a table's field list is read and checked (config_loader.cpp only). A table names each
// field once, with the rules its value must keep:
//
//   template <class V> void Schema(V& f, PressConfig& k) {
//     f("badPercent", k.badPercent, Within{0, 100});
//     f("badHigh", k.badHigh, AtLeast{k.badLow});
//   }
//
// The list is walked twice: a Reader takes every field from the JSON object (its type, its
// presence), then the object's unknown fields are refused, then a Checker applies the rules to
// the values read. A rule may name another field's value, as above: on the second walk every
// field holds what the table says. Nested objects are read and checked whole on the first walk,
// lists of records on the second, each record whole before the next.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/table_error.h"

namespace kt::table {

using nlohmann::json;

[[noreturn]] inline void Fail(const std::string& file, const std::string& what) {
  throw TableError(file + ": " + what);
}

inline std::string Describe(const json& j) {
  if (j.is_string()) return "the text \"" + j.get<std::string>() + "\"";
  if (j.is_number()) return j.dump();
  if (j.is_array()) return "an array";
  if (j.is_object()) return "an object";
  if (j.is_null()) return "null";
  return std::string("a ") + j.type_name();
}

template <class T>
std::string Num(T v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

inline std::string Item(const std::string& list, size_t i) {
  return list + "[" + std::to_string(i) + "]";
}

inline constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

inline void Count(const std::string& file, const std::string& list, size_t n, size_t least,
                  size_t most) {
  if (n >= least && n <= most) return;
  std::string want = least == most      ? "exactly " + std::to_string(least)
                     : most == kNoLimit ? "at least " + std::to_string(least)
                                        : "at most " + std::to_string(most);
  Fail(file, list + " holds " + std::to_string(n) + " items, expected " + want);
}

// One JSON object whose fields are read by name. Every field must be present and of its type;
// Done() rejects fields nobody read, so a misspelt name is reported rather than ignored.
class Fields {
 public:
  Fields(const json& j, std::string path, const std::string& file)
      : j_(j), path_(std::move(path)), file_(file) {
    if (!j_.is_object())
      table::Fail(file_, (path_.empty() ? std::string("the table") : path_) +
                             " must be an object, not " + Describe(j_));
  }

  std::string Where(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
  }
  const std::string& File() const { return file_; }
  [[noreturn]] void Fail(const std::string& what) const { table::Fail(file_, what); }

  int32_t Int(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_number_integer()) Fail(Where(key) + " must be a whole number, not " + Describe(v));
    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                               : (v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                  v.get<int64_t>() > std::numeric_limits<int32_t>::max()))
      Fail(Where(key) + " is " + v.dump() + ", outside the 32-bit range");
    return static_cast<int32_t>(v.get<int64_t>());
  }

  float Float(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_number()) Fail(Where(key) + " must be a number, not " + Describe(v));
    const double d = v.get<double>();
    if (!std::isfinite(static_cast<float>(d))) Fail(Where(key) + " is out of range");
    return static_cast<float>(d);
  }

  double Double(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_number()) Fail(Where(key) + " must be a number, not " + Describe(v));
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(Where(key) + " is out of range");
    return d;
  }

  std::string String(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_string()) Fail(Where(key) + " must be a text, not " + Describe(v));
    return v.get<std::string>();
  }

  std::string Name(const std::string& key) {
    std::string s = String(key);
    if (s.empty()) Fail(Where(key) + " is empty");
    return s;
  }

  const json& Object(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_object()) Fail(Where(key) + " must be an object, not " + Describe(v));
    return v;
  }

  const json& Array(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_array()) Fail(Where(key) + " must be a list, not " + Describe(v));
    return v;
  }

  bool Has(const std::string& key) const { return j_.contains(key); }

  void Done() const {
    for (const auto& [key, value] : j_.items())
      if (!read_.count(key)) Fail(Where(key) + " is not a known field");
  }

 private:
  const json& Get(const std::string& key) {
    auto it = j_.find(key);
    if (it == j_.end()) Fail(Where(key) + " is missing");
    read_.insert(key);
    return *it;
  }

  const json& j_;
  std::string path_;
  const std::string& file_;
  std::set<std::string> read_;
};

// ---- Rules ------------------------------------------------------------------------------------

// At least `least`: "is 0, must be at least 1".
template <class T>
struct AtLeast {
  T least;
};
template <class T>
AtLeast(T) -> AtLeast<T>;

// Above `least` (numbers): "is 0, must be above 0".
struct Above {
  float least;
};

// A whole number from `least` to `most`: "is 101, must be from 0 to 100".
struct Within {
  int64_t least;
  int64_t most;
};

// A share at most 1, from 0 (or above 0 when lowOpen).
struct Share {
  bool lowOpen;
};

// A text that may not be empty.
struct NonEmpty {};

// ---- The two walks ----------------------------------------------------------------------------

template <class T>
inline constexpr bool kIsValue = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

class Reader;
class Checker;

// Reads and checks one object whole with its field list.
template <class T, class S>
void ReadObject(Fields& fields, T& out, S&& schema);

class Reader {
 public:
  explicit Reader(Fields& f) : f_(f) {}

  template <class T, class... Rules>
  void operator()(const std::string& key, T& v, Rules...) {
    if constexpr (std::is_same_v<T, std::string>) {
      v = (std::is_same_v<Rules, NonEmpty> || ...) ? f_.Name(key) : f_.String(key);
    } else if constexpr (std::is_integral_v<T>) {
      v = f_.Int(key);
    } else if constexpr (std::is_same_v<T, double>) {
      v = f_.Double(key);
    } else if constexpr (std::is_floating_point_v<T>) {
      v = f_.Float(key);
    } else {
      Object(key, v, [](auto& g, T& r) { Schema(g, r); });
    }
  }
  // A nested object, read and checked whole now.
  template <class T, class S>
  void Object(const std::string& key, T& v, S&& schema) {
    Fields nested(f_.Object(key), f_.Where(key), f_.File());
    ReadObject(nested, v, schema);
  }
  // A list of records: only its presence and type now, its records on the second walk.
  template <class T, class S, class After>
  void List(const std::string& key, std::vector<T>&, size_t, size_t, S&&, After&&) {
    f_.Array(key);
  }
  // A list read by hand on the second walk.
  template <class Fn>
  void Items(const std::string& key, Fn&&) {
    f_.Array(key);
  }
  // Reading by hand, on this walk.
  template <class Fn>
  void Read(Fn&& fn) {
    fn(f_);
  }
  template <class Fn>
  void Check(Fn&&) {}

 private:
  Fields& f_;
};

class Checker {
 public:
  explicit Checker(Fields& f) : f_(f) {}

  template <class T, class... Rules>
  void operator()(const std::string& key, const T& v, Rules... rules) {
    if constexpr (kIsValue<T>) (Apply(key, v, rules), ...);
  }
  template <class T, class S>
  void Object(const std::string&, T&, S&&) {}
  // Each record of the list, in order, read and checked whole; `after` checks it against the
  // records before it (and the position) before it joins them.
  template <class T, class S, class After>
  void List(const std::string& key, std::vector<T>& out, size_t least, size_t most, S&& schema,
            After&& after) {
    const json& list = f_.Array(key);
    const std::string where = f_.Where(key);
    Count(f_.File(), where, list.size(), least, most);
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      Fields item(list[i], Item(where, i), f_.File());
      T record{};
      ReadObject(item, record, schema);
      after(item, i, record, std::as_const(out));
      out.push_back(std::move(record));
    }
  }
  template <class Fn>
  void Items(const std::string& key, Fn&& fn) {
    fn(f_, f_.Array(key));
  }
  template <class Fn>
  void Read(Fn&&) {}
  template <class Fn>
  void Check(Fn&& fn) {
    fn(f_);
  }

 private:
  template <class T, class B>
  void Apply(const std::string& key, const T& v, const AtLeast<B>& r) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!(v >= static_cast<T>(r.least)))
        f_.Fail(f_.Where(key) + " is " + Num(v) + ", must be at least " +
                Num(static_cast<T>(r.least)));
    } else {
      const auto least = static_cast<int64_t>(r.least);
      if (static_cast<int64_t>(v) < least)
        f_.Fail(f_.Where(key) + " is " + std::to_string(v) + ", must be at least " +
                std::to_string(least));
    }
  }
  template <class T>
  void Apply(const std::string& key, const T& v, const Above& r) {
    static_assert(std::is_floating_point_v<T>);
    if (!(v > r.least))
      f_.Fail(f_.Where(key) + " is " + Num(v) + ", must be above " + Num(r.least));
  }
  template <class T>
  void Apply(const std::string& key, const T& v, const Within& r) {
    static_assert(std::is_integral_v<T>);
    if (static_cast<int64_t>(v) < r.least || static_cast<int64_t>(v) > r.most)
      f_.Fail(f_.Where(key) + " is " + std::to_string(v) + ", must be from " +
              std::to_string(r.least) + " to " + std::to_string(r.most));
  }
  template <class T>
  void Apply(const std::string& key, const T& v, const Share& r) {
    static_assert(std::is_floating_point_v<T>);
    if ((r.lowOpen ? v <= 0 : v < 0) || v > 1)
      f_.Fail(f_.Where(key) + " is " + Num(v) + ", must be " + (r.lowOpen ? "above 0" : "from 0") +
              " and at most 1");
  }
  template <class T>
  void Apply(const std::string&, const T&, const NonEmpty&) {}  // on reading

  Fields& f_;
};

template <class T, class S>
void ReadObject(Fields& fields, T& out, S&& schema) {
  Reader reader(fields);
  schema(reader, out);
  fields.Done();
  Checker checker(fields);
  schema(checker, out);
}

// A list's `after` that checks nothing.
inline constexpr auto kAnyRecord = [](const Fields&, size_t, const auto&, const auto&) {};

}  // namespace kt::table
