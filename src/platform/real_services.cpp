/*
 * Backs the game's services with the system clock and POSIX files. Preferences and disk data are
 * saved whole through WriteFileAtomically, which fills a temporary file and renames it over the
 * target, while analytics and log lines are appended. BufferedDataDirectory sits on top of another
 * DataDirectory and holds writes and deletes in memory until Flush or destruction.
 * DiskDataDirectory passes names through DataFileName before it builds a path. Write failures in
 * the data directories reach the caller as exceptions, whereas preferences and analytics report
 * them to an optional log and carry on.
 */
#include "platform/real_services.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace kt {
namespace fs = std::filesystem;

// ---- wall clock ----

int64_t SystemWallClock::NowTicks() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  time_t seconds = ts.tv_sec;
  int64_t offset = 0;
  // tm_gmtoff is in seconds east of UTC, so two hours ahead gives 7200. If the conversion fails
  // the offset stays 0 and the result is plain UTC. As local time, the result can jump back or
  // forward when daylight saving changes.
  if (localtime_r(&seconds, &local)) offset = local.tm_gmtoff;
  return kUnixEpochTicks + (static_cast<int64_t>(ts.tv_sec) + offset) * kTicksPerSecond +
         ts.tv_nsec / 100;
}

// ---- files ----

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// A file grown past the process's size limit must fail its write (EFBIG, reported like a full
// disk) instead of the signal ending the game.
bool IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

// write may accept only part of the buffer, so p and n advance by what was taken until nothing is
// left. A call interrupted by a signal is retried; on any other error errno is left for the caller
// to read.
bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code ec;
  // The regular-file test turns away directories and other special files before they are opened.
  // An empty file still gives an empty string, not nullopt, so callers can tell it from a missing
  // one.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::string& text, bool flush,
                         const std::function<void(const char* step)>& onStep) {
  // The signal setting belongs to the whole process, so a static initializer applies it once, on
  // the first write.
  static const bool signalIgnored = IgnoreFileSizeSignal();
  (void)signalIgnored;
  fs::path target(path);
  fs::path dir = target.parent_path();
  // A bare file name has no parent path; "." lets the directory be opened for the sync below.
  if (dir.empty()) dir = ".";
  // The temporary name extends the target's own path, which keeps both in one directory and so
  // lets rename replace the target in a single step. mkstemp overwrites the six X characters in
  // place, so temp then holds the real name.
  std::string temp = path + kTemporarySuffix + "XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    int err = errno;
    throw FileWriteError("cannot write " + path + ": " + ErrnoText(err), ErrnoText(err));
  }
  auto fail = [&](const char* step) {
    // errno is saved first because close and unlink may change it. The lambda sees fd by reference
    // and closes it only while it is not negative.
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    throw FileWriteError("cannot write " + path + " (" + step + "): " + ErrnoText(err),
                         ErrnoText(err));
  };
  if (!WriteAll(fd, text.data(), text.size())) fail("write");
  if (flush && ::fsync(fd) != 0) fail("flush");
  int closed = ::close(fd);
  // The descriptor is given up even when close reports an error, so it is cleared before fail can
  // run and close it a second time.
  fd = -1;
  if (closed != 0) fail("close");
  // The target still has its old content here. A callback that throws at this point leaves the
  // temporary file behind, which is what RemoveTemporaries later collects.
  if (onStep) onStep("written");
  if (::rename(temp.c_str(), path.c_str()) != 0) fail("rename");
  if (onStep) onStep("renamed");
  if (!flush) return;
  // Make the rename itself durable; a failure here leaves a complete file either way.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

// ---- preferences ----

namespace {

bool IsPlainKeyChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// Bytes outside the plain set become % and two hex digits, so "a b" is stored as "a%20b". This
// covers '=', '#' and line breaks, which is why Load can split at the first '=' and skip '#' lines
// without mistaking a key. The unsigned loop variable keeps the hex index within 0 to 15 for bytes
// above 127.
std::string EscapeKey(const std::string& key) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : key) {
    if (IsPlainKeyChar(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reverses EscapeKey, also taking lower-case hex digits. A raw byte that EscapeKey would have
// escaped is refused, and key may then hold a partial result, so use it only when true is
// returned.
bool UnescapeKey(std::string_view text, std::string& key) {
  key.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Both digits must lie inside the text: "%4" fails since 0 + 2 >= 2, while "%41" passes and
      // gives 4 * 16 + 1 = 65, 'A'.
      if (i + 2 >= text.size()) return false;
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      key.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else if (IsPlainKeyChar(c)) {
      key.push_back(static_cast<char>(c));
    } else {
      return false;
    }
  }
  return true;
}

// 4 << 20 is 4,194,304 bytes.
constexpr size_t kMaxPreferencesFile = 4 << 20;
constexpr const char* kPreferencesHeader = "# kinotrove preferences";

}  // namespace

FilePreferences::FilePreferences(std::string filePath, Log* log)
    : filePath_(std::move(filePath)), log_(log) {
  Load();
  if (!loadProblem_.empty() && log_) {
    log_->Warning("preferences " + filePath_ + " are damaged and were reset: " + loadProblem_);
  }
}

// Parses into a local map and moves it to values_ only after the last line is accepted, so one bad
// line leaves no preferences loaded rather than some. A missing file is a normal first start and
// sets no problem text.
void FilePreferences::Load() {
  std::error_code ec;
  if (!fs::exists(filePath_, ec)) return;
  std::optional<std::string> text = ReadFile(filePath_);
  if (!text) {
    loadProblem_ = "cannot be read";
    return;
  }
  if (text->size() > kMaxPreferencesFile) {
    loadProblem_ = "file is too large";
    return;
  }
  std::map<std::string, int> values;
  std::string_view rest(*text);
  int lineNo = 0;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline is still parsed; the rest then becomes empty and ends the
    // loop.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    std::string key;
    int value = 0;
    bool ok = eq != std::string_view::npos && UnescapeKey(line.substr(0, eq), key);
    if (ok) {
      std::string_view number = line.substr(eq + 1);
      auto [ptr, err] = std::from_chars(number.data(), number.data() + number.size(), value);
      // The number must fill the whole remainder of the line: "12x" stops early, and a value
      // beyond int sets err. A minus sign is accepted, but a plus sign or a leading space is not.
      ok = err == std::errc() && ptr == number.data() + number.size() && !number.empty();
    }
    if (!ok) {
      loadProblem_ = "line " + std::to_string(lineNo) + " is not key=integer";
      return;
    }
    // When a key appears twice, the later line wins.
    values[key] = value;
  }
  values_ = std::move(values);
}

// Writes every value, not just the changed one, in the map's sorted key order. The default flush
// applies, so each change also waits for a disk sync.
void FilePreferences::Store() {
  std::string text = std::string(kPreferencesHeader) + "\n";
  for (const auto& [key, value] : values_)
    text += EscapeKey(key) + "=" + std::to_string(value) + "\n";
  try {
    WriteFileAtomically(filePath_, text);
  } catch (const std::runtime_error& e) {
    if (log_) log_->Error(std::string("preferences not saved: ") + e.what());
  }
}

bool FilePreferences::HasKey(const std::string& key) { return values_.count(key) > 0; }

int FilePreferences::GetInt(const std::string& key, int fallback) {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

// Memory changes first, so a failed save still leaves the new value readable. The file is
// rewritten even when the value is the same as before.
void FilePreferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Store();
}

void FilePreferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) Store();
}

// ---- data directory ----

BufferedDataDirectory::BufferedDataDirectory(std::unique_ptr<DataDirectory> beneath)
    : beneath_(std::move(beneath)) {}

BufferedDataDirectory::~BufferedDataDirectory() {
  // Nothing written is lost when the tool forgets the last flush; a failure here can only be
  // told on the error stream.
  try {
    // An exception leaving a destructor would end the program, so it is caught here.
    Flush();
  } catch (const std::exception& e) {
    std::cerr << "data directory " << beneath_->Path() << ": " << e.what() << "\n";
  }
}

// files_ holds text waiting to be written and deleted_ holds names waiting to be removed; a name
// is never in both after a call. Lookups try files_ first, then let deleted_ hide what lies
// beneath, and only then ask beneath_. Keys are normalized, so "/save.bin" and "save.bin" are one
// entry.
bool BufferedDataDirectory::Exists(const std::string& name) {
  const std::string key = DataFileName(name);
  if (files_.count(key)) return true;
  return !deleted_.count(key) && beneath_->Exists(key);
}

std::optional<std::string> BufferedDataDirectory::ReadAllText(const std::string& name) {
  const std::string key = DataFileName(name);
  auto it = files_.find(key);
  if (it != files_.end()) return it->second;
  if (deleted_.count(key)) return std::nullopt;
  return beneath_->ReadAllText(key);
}

// The durability argument is ignored: even a FLUSHED write stays in memory until Flush, which
// passes it on as NORMAL.
void BufferedDataDirectory::WriteAllText(const std::string& name, const std::string& text,
                                         Durability) {
  const std::string key = DataFileName(name);
  files_[key] = text;
  deleted_.erase(key);
}

void BufferedDataDirectory::Delete(const std::string& name) {
  const std::string key = DataFileName(name);
  files_.erase(key);
  // The name is recorded without checking that it exists beneath, so the delete costs no disk
  // access now.
  deleted_.insert(key);
}

std::optional<uint64_t> BufferedDataDirectory::FileSize(const std::string& name) {
  const std::string key = DataFileName(name);
  auto it = files_.find(key);
  if (it != files_.end()) return it->second.size();
  if (deleted_.count(key)) return std::nullopt;
  return beneath_->FileSize(key);
}

bool BufferedDataDirectory::Rename(const std::string& from, const std::string& to) {
  const std::string source = DataFileName(from), target = DataFileName(to);
  // For two different names the move happens in memory, and the layer beneath sees it at the next
  // Flush as a delete and a write.
  std::optional<std::string> text = ReadAllText(source);
  if (!text) {
    if (deleted_.count(source) || !beneath_->Exists(source)) return false;
    // Something that is not a readable file (a directory in the way): the disk moves it.
    Flush();
    return beneath_->Rename(source, target);
  }
  files_[target] = std::move(*text);
  deleted_.erase(target);
  files_.erase(source);
  deleted_.insert(source);
  return true;
}

// Goes straight beneath, because temporary files come from disk writes and are not held in this
// buffer.
int BufferedDataDirectory::RemoveTemporaries(const std::string& name) {
  return beneath_->RemoveTemporaries(name);
}

// Each entry is dropped only after its operation succeeds. If one throws, it and those after it
// stay queued for another Flush, and flushes_ does not count the attempt.
void BufferedDataDirectory::Flush() {
  for (auto it = deleted_.begin(); it != deleted_.end();) {
    beneath_->Delete(*it);
    it = deleted_.erase(it);
  }
  for (auto it = files_.begin(); it != files_.end();) {
    beneath_->WriteAllText(it->first, it->second, Durability::NORMAL);
    it = files_.erase(it);
  }
  ++flushes_;
}

// Removes one leading slash and checks the rest. A returned name passes again unchanged, so a
// layer beneath can safely repeat the check. The test for ".." looks anywhere in the name, so
// "a..b" is refused too.
std::string DataFileName(const std::string& name) {
  std::string rel = !name.empty() && name[0] == '/' ? name.substr(1) : name;
  auto reject = [&](const char* why) {
    std::string shown;
    for (char c : name) shown.push_back(c == '\0' ? '?' : c);
    throw std::invalid_argument("data file name \"" + shown + "\" " + why);
  };
  if (rel.empty()) reject("is empty");
  if (rel.find('\0') != std::string::npos) reject("contains a NUL");
  if (rel.find('\\') != std::string::npos) reject("contains a backslash");
  if (rel.find("..") != std::string::npos) reject("contains \"..\"");
  if (rel[0] == '/') reject("is absolute");
  size_t start = 0;
  // The <= matters for a trailing slash: in "a/" the second pass starts at 2, equal to the size,
  // and finds an empty part to reject.
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string_view part(rel.data() + start, end - start);
    if (part.empty() || part == ".") reject("has an empty or \".\" part");
    start = end + 1;
  }
  return rel;
}

DiskDataDirectory::DiskDataDirectory(std::string dirPath) : dirPath_(std::move(dirPath)) {
  // FullPath calls back() on this string, which needs at least one character.
  if (dirPath_.empty()) throw std::runtime_error("data directory path is empty");
  std::error_code ec;
  fs::create_directories(dirPath_, ec);
  if (!fs::is_directory(dirPath_)) {
    throw std::runtime_error("cannot create data directory " + dirPath_ + ": " + ec.message());
  }
}

std::string DiskDataDirectory::FullPath(const std::string& name) const {
  std::string rel = DataFileName(name);
  return dirPath_.back() == '/' ? dirPath_ + rel : dirPath_ + "/" + rel;
}

bool DiskDataDirectory::Exists(const std::string& name) {
  std::error_code ec;
  return fs::is_regular_file(FullPath(name), ec);
}

std::optional<std::string> DiskDataDirectory::ReadAllText(const std::string& name) {
  return ReadFile(FullPath(name));
}

void DiskDataDirectory::WriteAllText(const std::string& name, const std::string& text,
                                     Durability durability) {
  WriteFileAtomically(FullPath(name), text, durability == Durability::FLUSHED, stepHook);
}

void DiskDataDirectory::Delete(const std::string& name) {
  std::string path = FullPath(name);
  // ENOENT means the file is already gone, which is the result the caller wanted.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    throw std::runtime_error("cannot delete " + path + ": " + ErrnoText(errno));
  }
}

std::optional<uint64_t> DiskDataDirectory::FileSize(const std::string& name) {
  struct stat st {};
  if (::stat(FullPath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

bool DiskDataDirectory::Rename(const std::string& from, const std::string& to) {
  std::string source = FullPath(from), target = FullPath(to);
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link whose target is missing still counts as
  // present and is moved. Only a missing source returns false; other failures throw.
  if (::lstat(source.c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    int err = errno;
    throw FileWriteError("cannot move " + source + ": " + ErrnoText(err), ErrnoText(err));
  }
  if (::rename(source.c_str(), target.c_str()) != 0) {
    int err = errno;
    throw FileWriteError("cannot move " + source + " to " + target + ": " + ErrnoText(err),
                         ErrnoText(err));
  }
  return true;
}

// Call this only when no write of the same name is in progress, since it would remove that write's
// temporary file. Files that cannot be unlinked are skipped and not counted.
int DiskDataDirectory::RemoveTemporaries(const std::string& name) {
  fs::path target(FullPath(name));
  const std::string prefix = target.filename().string() + kTemporarySuffix;
  constexpr size_t kUniquePart = 6;  // the XXXXXX of mkstemp
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // For "save.bin" the prefix "save.bin.tmp-" has 13 characters, so only names of exactly 19
    // match, and "save.bin.tmp-old" with 16 is kept.
    if (file.size() != prefix.size() + kUniquePart || file.compare(0, prefix.size(), prefix) != 0)
      continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

// ---- analytics ----

std::string JsonEscape(const std::string& s) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() + 8);
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = p[i];
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
          } else {
            out.push_back(static_cast<char>(c));
          }
      }
      ++i;
      continue;
    }
    // A well-formed UTF-8 sequence passes through; anything else becomes U+FFFD.
    size_t len = 0;
    uint32_t cp = 0, min = 0;
    // The first byte sets the length, its payload bits and the smallest code point that needs that
    // length. Bytes 80 to c1 and f5 upward cannot start a valid sequence, so len stays 0.
    if (c >= 0xc2 && c <= 0xdf)
      len = 2, cp = c & 0x1f, min = 0x80;
    else if (c >= 0xe0 && c <= 0xef)
      len = 3, cp = c & 0x0f, min = 0x800;
    else if (c >= 0xf0 && c <= 0xf4)
      len = 4, cp = c & 0x07, min = 0x10000;
    bool ok = len > 0 && i + len <= n;
    // Each continuation byte adds six bits: c3 a9 starts with cp 3 and becomes 3 * 64 + 41 = 233,
    // U+00E9.
    for (size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xc0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (p[i + k] & 0x3f);
    }
    // Refuses overlong forms, values past the Unicode range and surrogates. For example e0 80 80
    // decodes to 0, below the 0x800 minimum for three bytes.
    if (ok && (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
    if (ok) {
      out.append(s, i, len);
      i += len;
    } else {
      out += "\xef\xbf\xbd";
      // Moves on by one byte only, so a valid character after a broken one is not swallowed. A
      // cut-off e2 82 therefore yields two replacement characters.
      ++i;
    }
  }
  return out;
}

JsonLinesAnalytics::JsonLinesAnalytics(std::string filePath, WallClock& clock, Log* log)
    : filePath_(std::move(filePath)), clock_(clock), log_(log) {}

// Parameter values are written as JSON strings, in the order given, even when they look like
// numbers; only ticks is a bare number.
void JsonLinesAnalytics::Event(const std::string& name, const EventParams& params) {
  std::string line = "{\"event\":\"" + JsonEscape(name) + "\",\"params\":{";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i > 0) line += ",";
    line += "\"" + JsonEscape(params[i].first) + "\":\"" + JsonEscape(params[i].second) + "\"";
  }
  line += "},\"ticks\":" + std::to_string(clock_.NowTicks()) + "}\n";
  // One write of the whole line in append mode, so lines never interleave or tear.
  int fd = ::open(filePath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && WriteAll(fd, line.data(), line.size());
  // Saved before close, which may change errno.
  int err = errno;
  if (fd >= 0) ::close(fd);
  // The flag is set even without a log and is not cleared by a later success, so each object warns
  // at most once.
  if (!ok && !reportedFailure_) {
    reportedFailure_ = true;
    if (log_) log_->Warning("analytics not written to " + filePath_ + ": " + ErrnoText(err));
  }
}

// ---- log ----

const char* LogTypeName(LogType type) {
  // A value outside the four enumerators falls through to the final return and reads as "LOG".
  switch (type) {
    case LogType::LOG:
      return "LOG";
    case LogType::WARNING:
      return "WARNING";
    case LogType::ERROR:
      return "ERROR";
    case LogType::EXCEPTION:
      return "EXCEPTION";
  }
  return "LOG";
}

// The stream is held by reference and must outlive this object. If the file cannot be opened, the
// warning goes to the stream and logging continues there alone.
StreamLog::StreamLog(std::ostream& out, std::string filePath) : out_(out) {
  if (!filePath.empty()) {
    file_ = std::make_unique<std::ofstream>(filePath, std::ios::app | std::ios::binary);
    if (!*file_) {
      file_.reset();
      out_ << "[WARNING] cannot open log file " << filePath << "\n";
    }
  }
}

StreamLog::StreamLog() : StreamLog(std::cerr) {}

// Both outputs are flushed for each message, so earlier lines are not left in a buffer if the
// program dies. onMessage is raised last, when the text has already been sent to the outputs.
void StreamLog::Write(LogType type, const std::string& message, const std::string& stackTrace) {
  std::string text = std::string("[") + LogTypeName(type) + "] " + message + "\n";
  if (!stackTrace.empty()) {
    text += stackTrace;
    // Ends the trace with a newline so that the next message starts on its own line.
    if (stackTrace.back() != '\n') text += "\n";
  }
  out_ << text << std::flush;
  if (file_) *file_ << text << std::flush;
  onMessage.Raise(message, stackTrace, type);
}

}  // namespace kt
