#pragma once
// Builds a C# peer with Mono's compiler and runs it under Mono: how the conformance tests ask the
// reference serializer. Header-only; shared by the tests that talk to a peer.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace kt::peer {

namespace fs = std::filesystem;

inline bool OnPath(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

inline bool MonoInstalled() { return OnPath("mono") && OnPath("mcs"); }

class MonoPeer {
 public:
  // Compiles `source` into `exeName` (its stem is the assembly name the peer's streams carry) in
  // a fresh temporary folder named after `tag`.
  void Build(const fs::path& source, const std::string& exeName, const std::string& tag) {
    dir = fs::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    exe = dir / exeName;
    std::string cmd = "mcs -nologo -out:" + exe.string() + " " + source.string() + " > " +
                      (dir / "mcs.log").string() + " 2>&1";
    built = std::system(cmd.c_str()) == 0;
  }
  // Runs the peer; its standard output goes to `out`, its errors to `err` (which may be `out`).
  int Run(const std::string& args, const fs::path& out, const fs::path& err) const {
    std::string errors = err == out ? "2>&1" : "2> " + err.string();
    std::string cmd = "mono " + exe.string() + " " + args + " > " + out.string() + " " + errors;
    return std::system(cmd.c_str());
  }
  std::string BuildLog() const {
    std::ifstream f(dir / "mcs.log");
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  void Remove() {
    std::error_code ignored;
    if (!dir.empty()) fs::remove_all(dir, ignored);
  }

  fs::path dir;
  fs::path exe;
  bool built = false;
};

}  // namespace kt::peer
