/*
 * Turns queued news, premieres and ceremonies into a line-based text file and back, in blocks tied
 * by fingerprint to the save text they belong to. For writing, EncodeEventGeneration makes a block
 * and EncodeEventFile joins blocks between a header and an end line. For reading, DecodeEventFile
 * parses strictly, FindGeneration picks the block of one save, and ResolveEvents connects its
 * premieres to the loaded game. A premiere is stored by movie ID, since a pointer means nothing in
 * a file.
 */
#include "state/queued_events.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace kt {

namespace {

// Compared as a whole line on reading, so changing any of it makes existing files unreadable.
constexpr std::string_view kHeader = "kinotrove-events 1";
constexpr std::string_view kEnd = "end";

// Texts are written on one line: '%', line breaks and the other control bytes become %XX.
std::string EscapeText(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so bytes from 0x80 up, as in UTF-8 text, pass through instead of comparing as
  // negative. "50%" followed by a line break becomes "50%25%0A".
  for (unsigned char c : text) {
    if (c == '%' || c < 0x20 || c == 0x7F) {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reverses EscapeText, turning "%0A" into 0 * 16 + 10, a line break. On false, `out` holds only
// the part decoded so far.
bool UnescapeText(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out.push_back(in[i]);
      continue;
    }
    // Both digits must still be there: "%4" at the end of a text is refused.
    if (i + 2 >= in.size()) return false;
    const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Padded with zeros to 16 digits, the exact length DecodeEventFile demands; the buffer's 17th byte
// is the terminator.
std::string Hex64(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Reads the file line by line; every complaint names its line.
class Reader {
 public:
  // Keeps only a view, so the text must outlive the reader and the lines and words it hands out.
  explicit Reader(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }
  std::string_view Next() {
    // Counted before the checks, so a failure names the line that was wanted.
    ++line_;
    if (rest_.empty()) Fail("the file ends early");
    const size_t end = rest_.find('\n');
    // Even the last line needs its break, which exposes a file cut off in the middle of a line.
    if (end == std::string_view::npos) Fail("the last line has no line break");
    std::string_view line = rest_.substr(0, end);
    rest_ = rest_.substr(end + 1);
    return line;
  }
  // The words of a line; the last one takes the rest when `words` is reached.
  std::vector<std::string_view> Split(std::string_view line, size_t words) {
    std::vector<std::string_view> out;
    // Cuts at single spaces. A surplus field stays in the last word: "news 5 0 1 9" split in 4
    // ends with "1 9", which Number then refuses.
    while (out.size() + 1 < words) {
      const size_t space = line.find(' ');
      if (space == std::string_view::npos) break;
      out.push_back(line.substr(0, space));
      line = line.substr(space + 1);
    }
    out.push_back(line);
    if (out.size() != words) Fail("expected " + std::to_string(words) + " fields");
    return out;
  }
  template <class T>
  T Number(std::string_view word, T low, T high, const char* what, int base = 10) {
    T value{};
    // from_chars skips no leading spaces, and the `ptr` check refuses trailing characters, so
    // "12x" fails instead of reading as 12.
    auto [ptr, err] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (word.empty() || err != std::errc() || ptr != word.data() + word.size() || value < low ||
        value > high)
      Fail(std::string(what) + " \"" + std::string(word) + "\" is not valid");
    return value;
  }
  bool Flag(std::string_view word, const char* what) { return Number<int>(word, 0, 1, what) == 1; }
  std::string Text(std::string_view line, std::string_view key, bool mayBeEmpty) {
    // The space after the key is required even when the text is empty: "content " can pass,
    // "content" cannot.
    if (line.substr(0, key.size()) != key || line.size() < key.size() + 1 ||
        line[key.size()] != ' ')
      Fail("expected \"" + std::string(key) + " <text>\"");
    std::string text;
    if (!UnescapeText(line.substr(key.size() + 1), text)) Fail("a bad %-escape");
    if (text.empty() && !mayBeEmpty) Fail(std::string(key) + " is empty");
    return text;
  }
  // About the line read last.
  [[noreturn]] void Fail(const std::string& what) const {
    throw EventFileError("line " + std::to_string(line_) + ": " + what);
  }

 private:
  std::string_view rest_;
  int line_ = 0;
};

// The lines of one event; empty for one that is not kept.
std::string EncodeEvent(const StoredEvent& s) {
  const QueuedEvent& e = s.event;
  const char* shown = e.shown ? "1" : "0";
  // The order of fields and lines here must match what ReadEvent expects.
  if (const NewsEvent* news = e.News()) {
    // ReadEvent refuses an empty title, so writing such news would make the whole file unreadable.
    if (news->title.empty()) return "";
    return "news " + std::to_string(news->levelUpBonus) + " " + (news->crystalReward ? "1" : "0") +
           " " + shown + "\n" + "title " + EscapeText(news->title) + "\n" + "content " +
           EscapeText(news->content) + "\n";
  }
  if (e.Premiere()) {
    if (s.premiereMovieID < 0) return "";
    return "premiere " + std::to_string(s.premiereMovieID) + " " + shown + "\n";
  }
  const CeremonyEvent& ceremony = std::get<CeremonyEvent>(e.what);
  // A ceremony that began has settled its prizes in the game itself.
  if (ceremony.year == 0 || e.shown) return "";
  // No shown flag is written, because a shown ceremony never gets this far.
  return "ceremony " + std::to_string(ceremony.year) + "\n";
}

// The block of one generation; empty when it keeps no event.
std::string EncodeStored(uint64_t saveFingerprint, const std::vector<StoredEvent>& events) {
  std::string body;
  size_t count = 0;
  for (const StoredEvent& s : events) {
    // Only events that give lines are counted, so the count in the "save" line matches what the
    // reader will find.
    const std::string lines = EncodeEvent(s);
    if (lines.empty()) continue;
    body += lines;
    ++count;
  }
  if (count == 0) return "";
  return "save " + Hex64(saveFingerprint) + " " + std::to_string(count) + "\n" + body;
}

StoredEvent ReadEvent(Reader& in) {
  const std::string_view line = in.Next();
  // Without a space, find gives npos and the whole line becomes the kind.
  const std::string_view kind = line.substr(0, line.find(' '));
  StoredEvent s;
  QueuedEvent& e = s.event;
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  if (kind == "news") {
    auto w = in.Split(line, 4);
    NewsEvent news;
    news.levelUpBonus = in.Number<int>(w[1], 0, kMaxInt, "the bonus");
    news.crystalReward = in.Flag(w[2], "the crystal flag");
    e.shown = in.Flag(w[3], "the shown flag");
    news.title = in.Text(in.Next(), "title", false);
    news.content = in.Text(in.Next(), "content", true);
    e.what = std::move(news);
  } else if (kind == "premiere") {
    auto w = in.Split(line, 3);
    s.premiereMovieID =
        in.Number<int32_t>(w[1], 0, std::numeric_limits<int32_t>::max(), "the movie ID");
    e.shown = in.Flag(w[2], "the shown flag");
    // The movie is filled in by ResolveEvents from premiereMovieID, as no game is at hand here.
    e.what = PremiereEvent{};
  } else if (kind == "ceremony") {
    auto w = in.Split(line, 2);
    e.what = CeremonyEvent{in.Number<int>(w[1], 1, kMaxInt, "the year")};
  } else {
    in.Fail("unknown event \"" + std::string(kind) + "\"");
  }
  return s;
}

}  // namespace

// Whatever is neither news nor a premiere is taken as a ceremony; std::get would throw for
// anything else.
bool QueuedEvent::Showable() const {
  if (const NewsEvent* news = News()) return !news->title.empty();
  if (const PremiereEvent* premiere = Premiere()) return premiere->movie != nullptr;
  return std::get<CeremonyEvent>(what).year != 0;
}

uint64_t SaveFingerprint(std::string_view saveText) {
  // A byte at a time, each step waiting for the one before: a late game's save takes a while.
  // Most saves are the same text as the last one, whose fingerprint is kept.
  thread_local std::string lastText;
  // Kept per thread, so no lock is needed.
  thread_local uint64_t lastHash = 0;
  // Tells "nothing hashed yet" from a remembered empty text, which would otherwise match at once
  // and return 0.
  thread_local bool haveLast = false;
  if (haveLast && saveText == lastText) return lastHash;
  // This is 64-bit FNV-1a; the multiplication wraps, as unsigned arithmetic may. Fingerprints are
  // stored in files, so changing the hash would cut existing blocks off from their saves.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : saveText) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  lastText.assign(saveText);
  lastHash = hash;
  haveLast = true;
  return hash;
}

EventBlock EncodeEventGeneration(uint64_t saveFingerprint, const std::vector<QueuedEvent>& events) {
  std::vector<StoredEvent> stored;
  for (const QueuedEvent& e : events) {
    // The -1 stays for a premiere without a movie, and EncodeEvent then leaves it out.
    StoredEvent s{e, -1};
    if (const PremiereEvent* premiere = e.Premiere(); premiere && premiere->movie)
      s.premiereMovieID = premiere->movie->ID;
    stored.push_back(std::move(s));
  }
  return {saveFingerprint, EncodeStored(saveFingerprint, stored)};
}

// Of blocks with the same fingerprint only the last is written: A, B, A gives B, A. A later block
// with empty text still replaces an earlier one, which removes that save's events from the file.
std::string EncodeEventFile(const std::vector<EventBlock>& generations) {
  std::string out = std::string(kHeader) + "\n";
  for (size_t i = 0; i < generations.size(); ++i) {
    const EventBlock& g = generations[i];
    bool superseded = false;
    for (size_t later = i + 1; later < generations.size(); ++later)
      superseded = superseded || generations[later].saveFingerprint == g.saveFingerprint;
    if (!superseded) out += g.text;
  }
  out += std::string(kEnd) + "\n";
  return out;
}

// Any fault throws EventFileError, so the caller gets the whole file or nothing.
std::vector<EventGeneration> DecodeEventFile(std::string_view text) {
  Reader in(text);
  if (in.Next() != kHeader) in.Fail("not a queued events file");
  std::vector<EventGeneration> out;
  for (;;) {
    const std::string_view line = in.Next();
    if (line == kEnd) break;
    if (line.substr(0, 5) != "save ") in.Fail("expected \"save\" or \"end\"");
    auto w = in.Split(line, 3);
    // Number alone would accept a shorter fingerprint.
    if (w[1].size() != 16) in.Fail("the fingerprint is not 16 hex digits");
    EventGeneration g;
    g.saveFingerprint =
        in.Number<uint64_t>(w[1], 0, std::numeric_limits<uint64_t>::max(), "the fingerprint", 16);
    // The count is checked against the events that follow, never used to reserve.
    const int count = in.Number<int>(w[2], 1, std::numeric_limits<int>::max(), "the count");
    // If the count is too high, ReadEvent meets the next "save" or "end" line and fails on it as
    // an unknown event; if too low, the loop above fails on the surplus event.
    for (int i = 0; i < count; ++i) g.events.push_back(ReadEvent(in));
    // Written back as it would be written now, while its save is on the disk.
    g.text = EncodeStored(g.saveFingerprint, g.events);
    out.push_back(std::move(g));
  }
  if (!in.AtEnd()) in.Fail("text after \"end\"");
  return out;
}

// The last match wins, as in EncodeEventFile. The pointer leads into `generations` and is null
// when nothing matches.
const EventGeneration* FindGeneration(const std::vector<EventGeneration>& generations,
                                      uint64_t saveFingerprint) {
  const EventGeneration* found = nullptr;
  for (const EventGeneration& g : generations)
    if (g.saveFingerprint == saveFingerprint) found = &g;
  return found;
}

namespace {

// Needs game.player to be set, which ResolveEvents checks. The archive is searched before the
// current project.
MoviePtr FindMovie(const GameData& game, int32_t id) {
  // Premieres are of the company's productions only: a bought movie that shares the ID (an older
  // save) is never the one meant.
  const PlayerData& player = *game.player;
  for (const ProjectPtr& project : player.movieProjectArchive)
    if (project && project->movie && project->movie->ID == id) return project->movie;
  if (player.currentProject && player.currentProject->movie &&
      player.currentProject->movie->ID == id)
    return player.currentProject->movie;
  return nullptr;
}

}  // namespace

// Keeps the order of the events. A premiere whose movie is not found is named in `dropped` and
// skipped without stopping the rest; without a player that happens to each premiere.
std::vector<QueuedEvent> ResolveEvents(const std::vector<StoredEvent>& stored, const GameData& game,
                                       std::vector<std::string>& dropped) {
  std::vector<QueuedEvent> out;
  for (const StoredEvent& s : stored) {
    QueuedEvent e = s.event;
    if (e.Premiere()) {
      MoviePtr movie = game.player ? FindMovie(game, s.premiereMovieID) : nullptr;
      if (!movie) {
        dropped.push_back("the premiere of movie " + std::to_string(s.premiereMovieID));
        continue;
      }
      e.what = PremiereEvent{std::move(movie)};
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace kt
