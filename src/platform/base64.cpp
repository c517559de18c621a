#include "platform/base64.h"

#include <array>

namespace kt {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kWhitespace = -2;
constexpr int kPad = -3;
constexpr int kInvalid = -1;

constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  t[' '] = t['\t'] = t['\r'] = t['\n'] = kWhitespace;
  t['='] = kPad;
  return t;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

template <typename Out>
void EncodeInto(const uint8_t* p, size_t n, Out& out) {
  out.reserve((n + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  if (n - i == 1) {
    uint32_t v = uint32_t{p[i]} << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back('=');
    out.push_back('=');
  } else if (n - i == 2) {
    uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
}

std::string Describe(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  static const char hex[] = "0123456789abcdef";
  return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = "invalid Base64: " + message;
  return false;
}

template <typename Out>
bool DecodeInto(std::string_view text, Out& out, std::string* error) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t quad = 0;  // sextets of the group being read
  int inQuad = 0;
  int pads = 0;
  size_t symbols = 0;  // alphabet characters and padding, whitespace excluded
  for (size_t i = 0; i < text.size(); ++i) {
    int v = kTable[static_cast<uint8_t>(text[i])];
    if (v == kWhitespace) continue;
    if (v == kInvalid) {
      out.clear();
      return Fail(error, "bad character " + Describe(text[i]) + " at offset " + std::to_string(i));
    }
    ++symbols;
    if (v == kPad) {
      // Padding may only fill the last two places of the last group.
      if (++pads > 2 || inQuad + pads > 4 || inQuad < 2) {
        out.clear();
        return Fail(error, "misplaced or excess padding at offset " + std::to_string(i));
      }
      continue;
    }
    if (pads > 0) {
      out.clear();
      return Fail(error, "padding in the middle at offset " + std::to_string(i));
    }
    quad = (quad << 6) | static_cast<uint32_t>(v);
    if (++inQuad == 4) {
      out.push_back(static_cast<typename Out::value_type>((quad >> 16) & 0xff));
      out.push_back(static_cast<typename Out::value_type>((quad >> 8) & 0xff));
      out.push_back(static_cast<typename Out::value_type>(quad & 0xff));
      quad = 0;
      inQuad = 0;
    }
  }
  if (symbols % 4 != 0) {
    out.clear();
    return Fail(error, "length " + std::to_string(symbols) + " is not a multiple of 4");
  }
  if (pads == 0) return true;
  // inQuad + pads == 4 here; the bits below the last byte must be zero.
  if (inQuad == 2) {
    if (quad & 0xf) {
      out.clear();
      return Fail(error, "non-zero bits left over in the last character");
    }
    out.push_back(static_cast<typename Out::value_type>((quad >> 4) & 0xff));
  } else {
    if (quad & 0x3) {
      out.clear();
      return Fail(error, "non-zero bits left over in the last character");
    }
    out.push_back(static_cast<typename Out::value_type>((quad >> 10) & 0xff));
    out.push_back(static_cast<typename Out::value_type>((quad >> 2) & 0xff));
  }
  return true;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  EncodeInto(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
  return out;
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  EncodeInto(bytes.data(), bytes.size(), out);
  return out;
}

bool Base64Decode(std::string_view text, std::string& out, std::string* error) {
  return DecodeInto(text, out, error);
}

bool Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error) {
  return DecodeInto(text, out, error);
}

}  // namespace kt
