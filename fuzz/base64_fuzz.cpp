// Decodes arbitrary text; whatever decodes must encode back to text that decodes to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string bytes, error;
  if (!kt::Base64Decode(text, bytes, &error)) {
    if (error.empty() || !bytes.empty()) std::abort();
    return 0;
  }
  std::string encoded = kt::Base64Encode(bytes);
  std::string again;
  if (!kt::Base64Decode(encoded, again, &error) || again != bytes) std::abort();
  // Decoding is strict, so the canonical text is the input without its whitespace.
  std::string stripped;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') stripped.push_back(c);
  if (stripped != encoded) std::abort();
  return 0;
}
