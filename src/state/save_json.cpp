/*
 * Turns a game into a JSON tree and back, and finds the first field where two games differ. All
 * three walk a record through its Fields list, so a name there is both the JSON key and the step
 * in a message path. Type-driven templates handle the field values and call themselves for nested
 * records and lists. Reading is strict: a missing, unknown, mistyped or out-of-range field throws
 * SaveJsonError with its path. Movie records shared between projects and the player are joined
 * again only after the whole tree is read.
 */
#include "state/save_json.h"

#include <cmath>
#include <limits>
#include <map>
#include <type_traits>

#include "platform/nrbf/float_bits.h"
#include "state/save_schema.h"

namespace kt {

namespace {

using Json = nlohmann::ordered_json;

// These traits sort field types at compile time. The specializations expose the inner type, which
// the if constexpr chains below need to build a record.
template <class T>
struct IsPtr : std::false_type {};
template <class R>
struct IsPtr<std::shared_ptr<R>> : std::true_type {
  using Record = R;
};
template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<List<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct Is2D : std::false_type {};
template <class E>
struct Is2D<Array2D<E>> : std::true_type {
  using Element = E;
};
// Records held by value rather than through a pointer, so null is not accepted for them. A new
// by-value record type must be added here; otherwise it falls through to the Is2D assertion and
// does not compile.
template <class T>
constexpr bool kIsValue = std::is_same_v<T, TutorialData> || std::is_same_v<T, Statistics> ||
                          std::is_same_v<T, Marketing>;

// ---------------------------------------------------------------- to JSON

template <class R>
Json RecordToJson(const R& r);

template <class T>
Json ToJson(const T& v) {
  if constexpr (std::is_same_v<T, SavedString>) {
    // Keeps an absent text apart from an empty one: null against "".
    return v.IsNull() ? Json(nullptr) : Json(v.str());
  } else if constexpr (std::is_same_v<T, MovieGenre>) {
    return static_cast<int32_t>(v);
  } else if constexpr (std::is_same_v<T, float>) {
    // Widening is exact, so narrowing on the way back gives the same float, though 0.1f prints as
    // 0.10000000149011612.
    return static_cast<double>(v);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return v;
  } else if constexpr (kIsValue<T>) {
    return RecordToJson(v);
  } else if constexpr (IsPtr<T>::value) {
    return v ? RecordToJson(*v) : Json(nullptr);
  } else if constexpr (IsList<T>::value || IsVector<T>::value) {
    Json a = Json::array();
    // The cast turns a vector<bool> proxy into a plain bool, so that ToJson picks the right
    // branch. Capacity and change counter are not written.
    for (const auto& e : v) a.push_back(ToJson(static_cast<typename T::value_type>(e)));
    return a;
  } else {
    static_assert(Is2D<T>::value);
    Json a = Json::array();
    for (int32_t r = 0; r < v.rows; ++r) {
      Json row = Json::array();
      for (int32_t c = 0; c < v.cols; ++c) row.push_back(ToJson(v(r, c)));
      a.push_back(row);
    }
    return a;
  }
}

template <class R>
Json RecordToJson(const R& r) {
  Json o = Json::object();
  auto visit = [&o](const char* name, auto& field) { o[name] = ToJson(field); };
  // Fields takes a mutable record because the reader uses it too; this visitor only reads, which
  // makes the const_cast harmless.
  Fields(visit, const_cast<R&>(r));
  return o;
}

// ---------------------------------------------------------------- from JSON

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw SaveJsonError(path + ": " + what);
}

// Collects the projects as they are read, wherever they sit in the tree, so GameFromJson can
// relink their movies afterwards.
struct FromJsonContext {
  std::vector<std::shared_ptr<MovieProjectData>> projects;
};

template <class R>
void RecordFromJson(const Json& j, R& r, const std::string& path, FromJsonContext& ctx);

// Fills `out` from `j` or throws; `path` serves only the messages. The bool branch must stand
// before the integral one, because C++ counts bool as an integral type and would then accept 0 and
// 1.
template <class T>
void FromJson(const Json& j, T& out, const std::string& path, FromJsonContext& ctx) {
  if constexpr (std::is_same_v<T, SavedString>) {
    if (j.is_null())
      out = SavedString::Null();
    else if (j.is_string())
      out = j.get<std::string>();
    else
      Fail(path, "expected a text or null");
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Fail(path, "expected true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<T, float>) {
    if (!j.is_number()) Fail(path, "expected a number");
    double d = j.get<double>();
    // Checked while still a double: narrowing a value beyond the float range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      Fail(path, "number out of range");
    out = static_cast<float>(d);
  } else if constexpr (std::is_same_v<T, MovieGenre>) {
    int32_t g = 0;
    FromJson(j, g, path, ctx);
    // -1 is accepted besides the genres 0 to kGenreCount - 1.
    if (g < -1 || g >= kGenreCount) Fail(path, "no genre " + std::to_string(g));
    out = static_cast<MovieGenre>(g);
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) Fail(path, "expected a whole number");
    // The library stores integers as unsigned or signed 64-bit, so each is compared in its own
    // form. For an int32_t, 3000000000 is refused here instead of wrapping to a negative number.
    if (j.is_number_unsigned()) {
      auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        Fail(path, "number out of range");
      out = static_cast<T>(u);
    } else {
      auto s = j.get<int64_t>();
      if (s < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          s > static_cast<int64_t>(std::numeric_limits<T>::max()))
        Fail(path, "number out of range");
      out = static_cast<T>(s);
    }
  } else if constexpr (kIsValue<T>) {
    RecordFromJson(j, out, path, ctx);
  } else if constexpr (IsPtr<T>::value) {
    using R = typename IsPtr<T>::Record;
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    auto r = std::make_shared<R>();
    RecordFromJson(j, *r, path, ctx);
    // Must come before the move below, which leaves `r` empty.
    if constexpr (std::is_same_v<R, MovieProjectData>) ctx.projects.push_back(r);
    out = std::move(r);
  } else if constexpr (IsList<T>::value || IsVector<T>::value) {
    if (!j.is_array()) Fail(path, "expected a list");
    // Starts from a fresh list, so capacity and change counter reflect only the Adds here: five
    // entries give capacity 8 and version 5.
    out = T{};
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type e{};
      FromJson(j[i], e, path + "[" + std::to_string(i) + "]", ctx);
      if constexpr (IsList<T>::value)
        out.Add(std::move(e));
      else
        out.push_back(std::move(e));
    }
  } else {
    static_assert(Is2D<T>::value);
    if (!j.is_array()) Fail(path, "expected a list of rows");
    int32_t rows = static_cast<int32_t>(j.size());
    // The first row sets the width for the rest. With no rows the width is 0, so an empty array
    // comes back as 0 by 0 whatever its columns were.
    int32_t cols = rows > 0 && j[0].is_array() ? static_cast<int32_t>(j[0].size()) : 0;
    T a(rows, cols);
    for (int32_t r = 0; r < rows; ++r) {
      const Json& row = j[static_cast<size_t>(r)];
      if (!row.is_array() || static_cast<int32_t>(row.size()) != cols)
        Fail(path, "rows of different lengths");
      for (int32_t c = 0; c < cols; ++c)
        FromJson(row[static_cast<size_t>(c)], a(r, c),
                 path + "[" + std::to_string(r) + "][" + std::to_string(c) + "]", ctx);
    }
    // Assigned only once complete, so a bad cell leaves `out` as it was.
    out = std::move(a);
  }
}

template <class R>
void RecordFromJson(const Json& j, R& r, const std::string& path, FromJsonContext& ctx) {
  if (!j.is_object()) Fail(path, "expected an object");
  size_t known = 0;
  auto visit = [&](const char* name, auto& field) {
    auto it = j.find(name);
    std::string sub = path.empty() ? name : path + "." + name;
    if (it == j.end()) Fail(sub, "missing");
    FromJson(*it, field, sub, ctx);
    ++known;
  };
  Fields(visit, r);
  // The visit has found every listed field by now, so a different count means extra keys. The
  // slower search below runs only to name the first one.
  if (known != j.size())
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool found = false;
      auto probe = [&](const char* name, auto&) { found = found || it.key() == name; };
      Fields(probe, r);
      if (!found) Fail(path.empty() ? it.key() : path + "." + it.key(), "unknown field");
    }
}

// ---------------------------------------------------------------- comparing

struct Differ {
  // Path and values of the first difference; empty while none is found. Once set, it makes further
  // Compare calls return at once.
  std::string found;

  template <class T>
  void Compare(const T& a, const T& b, const std::string& path) {
    if (!found.empty()) return;
    if constexpr (kIsValue<T>) {
      Records(a, b, path);
    } else if constexpr (IsPtr<T>::value) {
      if (!a || !b) {
        // Two nulls are equal. Two present records are compared by content, so whether a record is
        // shared does not count as a difference.
        if (a != b) found = path + ": one is missing";
        return;
      }
      Records(*a, *b, path);
    } else if constexpr (IsList<T>::value || IsVector<T>::value) {
      // Sizes must match before the loop, which indexes both by a's size. Capacity and change
      // counter are not compared.
      if (a.size() != b.size()) {
        found =
            path + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " entries";
        return;
      }
      for (size_t i = 0; i < a.size(); ++i)
        Compare(static_cast<typename T::value_type>(a[i]),
                static_cast<typename T::value_type>(b[i]), path + "[" + std::to_string(i) + "]");
    } else if constexpr (Is2D<T>::value) {
      if (a.rows != b.rows || a.cols != b.cols) {
        found = path + ": differs in size";
        return;
      }
      // Turns the flat index back into row and column: with 5 columns, entry 7 is [1][2]. With 0
      // columns there are no values, so the division is not reached.
      for (size_t i = 0; i < a.values.size(); ++i)
        Compare(a.values[i], b.values[i],
                path + "[" + std::to_string(i / static_cast<size_t>(a.cols)) + "][" +
                    std::to_string(i % static_cast<size_t>(a.cols)) + "]");
    } else if constexpr (std::is_same_v<T, float>) {
      // By bits: a NaN read from a save is the same value as the NaN written.
      if (nrbf::FloatBits(a) != nrbf::FloatBits(b))
        found = path + ": " + ToJson(a).dump() + " vs " + ToJson(b).dump();
    } else {
      // For texts, absent and "" differ, and the message shows null vs "".
      if (!(a == b)) found = path + ": " + ToJson(a).dump() + " vs " + ToJson(b).dump();
    }
  }

  template <class R>
  void Records(const R& a, const R& b, const std::string& path) {
    // Walk both field lists side by side.
    std::vector<std::function<void()>> steps;
    // A visitor sees one record at a time, so a's fields become steps that look up their partner
    // in b. The references stay valid because both records outlive the steps, which run before
    // Records returns.
    auto collectA = [&](const char* name, auto& fa) {
      using F = std::decay_t<decltype(fa)>;
      steps.push_back([this, &fa, &b, name, path] {
        const F* fb = nullptr;
        auto pick = [&](const char* n, auto& f) {
          // The type test comes first because only a field of type F can be pointed to by fb. Both
          // records have type R and so share a field list, which is what lets fb be used unchecked
          // below.
          if constexpr (std::is_same_v<std::decay_t<decltype(f)>, F>)
            if (std::string(n) == name) fb = &f;
        };
        Fields(pick, const_cast<R&>(b));
        Compare(fa, *fb, path.empty() ? name : path + "." + name);
      });
    };
    Fields(collectA, const_cast<R&>(a));
    for (auto& s : steps) s();
  }
};

}  // namespace

nlohmann::ordered_json GameToJson(const GameData& game) { return RecordToJson(game); }

GamePtr GameFromJson(const nlohmann::ordered_json& j) {
  FromJsonContext ctx;
  auto game = std::make_shared<GameData>();
  RecordFromJson(j, *game, "", ctx);
  // The key itself was required above; this catches a null player, which the loop below would
  // dereference.
  if (!game->player) Fail("player", "missing");
  // Projects whose movie is also bought share that record.
  for (auto& project : ctx.projects) {
    if (!project->movie) continue;
    // The project's own copy is dropped even if its other fields differ from the bought movie's. A
    // movie that was not bought keeps the record just read.
    if (MoviePtr bought = game->player->GetBoughtMovieByID(project->movie->ID))
      project->movie = bought;
  }
  return game;
}

// Follows declaration order, going into nested records before moving to the next field.
std::string FirstDifference(const GameData& a, const GameData& b) {
  Differ d;
  d.Records(a, b, "");
  return d.found;
}

}  // namespace kt
