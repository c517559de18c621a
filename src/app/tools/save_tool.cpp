// kinotrove-save: look into and make save files.
//   kinotrove-save dump FILE        the save as JSON on stdout
//   kinotrove-save load JSON OUT    a save from such JSON
//   kinotrove-save resave IN OUT    read a save and write it again
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/real_services.h"
#include "state/save_format.h"
#include "state/save_json.h"

namespace {

int Usage() {
  std::cerr << "usage: kinotrove-save dump FILE\n"
               "       kinotrove-save load JSON OUT\n"
               "       kinotrove-save resave IN OUT\n";
  return 2;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read \"" + path + "\"");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

kt::GamePtr ReadSave(const std::string& path) {
  try {
    return kt::DecodeSave(ReadFile(path));
  } catch (const kt::SaveFormatError& e) {
    throw std::runtime_error("\"" + path + "\" is not a readable save: " + e.what());
  }
}

void WriteSave(const kt::GameData& game, const std::string& path) {
  kt::WriteFileAtomically(path, kt::EncodeSave(game));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string cmd = argv[1];
  try {
    if (cmd == "dump" && argc == 3) {
      std::cout << kt::GameToJson(*ReadSave(argv[2])).dump(2) << "\n";
      return 0;
    }
    if (cmd == "load" && argc == 4) {
      nlohmann::ordered_json j;
      try {
        j = nlohmann::ordered_json::parse(ReadFile(argv[2]));
      } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(std::string("\"") + argv[2] + "\" is not JSON: " + e.what());
      }
      WriteSave(*kt::GameFromJson(j), argv[3]);
      return 0;
    }
    if (cmd == "resave" && argc == 4) {
      WriteSave(*ReadSave(argv[2]), argv[3]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "kinotrove-save: " << e.what() << "\n";
    return 1;
  }
  return Usage();
}
