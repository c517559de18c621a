#include "platform/base64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

// Encoding: the two characters of every 12-bit value, so three bytes take two lookups.
constexpr std::array<char, 8192> MakePairs() {
  std::array<char, 8192> t{};
  for (int v = 0; v < 4096; ++v) {
    t[static_cast<size_t>(2 * v)] = kAlphabet[v >> 6];
    t[static_cast<size_t>(2 * v + 1)] = kAlphabet[v & 63];
  }
  return t;
}
constexpr std::array<char, 8192> kPairs = MakePairs();

// Decoding: one table per place in a group of four, each holding the character's sextet already
// shifted into place; anything that is not in the alphabet sets kNotSextet, so one test tells
// whether a whole group is plain.
constexpr uint32_t kNotSextet = 1u << 24;
using PlaceTable = std::array<uint32_t, 256>;
constexpr PlaceTable MakePlace(int shift) {
  PlaceTable t{};
  for (size_t c = 0; c < 256; ++c) {
    int v = kTable[c];
    t[c] = v >= 0 ? static_cast<uint32_t>(v) << shift : kNotSextet;
  }
  return t;
}
constexpr PlaceTable kPlace0 = MakePlace(18);
constexpr PlaceTable kPlace1 = MakePlace(12);
constexpr PlaceTable kPlace2 = MakePlace(6);
constexpr PlaceTable kPlace3 = MakePlace(0);

// Encodes n bytes at p into d, which has room for (n + 2) / 3 * 4 characters; returns the end.
char* EncodeTo(const uint8_t* p, size_t n, char* d) {
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Six bytes to eight characters at a time, stored as one word: the pairs' bytes are in
    // memory order, so the first pair is the word's low half.
    for (; i + 8 <= n; i += 6, d += 8) {
      // Eight bytes read as one big-endian word, of which the first six are used.
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      const uint64_t v = __builtin_bswap64(word) >> 16;
      uint16_t q[4];
      std::memcpy(&q[0], &kPairs[((v >> 36) & 0xfff) * 2], 2);
      std::memcpy(&q[1], &kPairs[((v >> 24) & 0xfff) * 2], 2);
      std::memcpy(&q[2], &kPairs[((v >> 12) & 0xfff) * 2], 2);
      std::memcpy(&q[3], &kPairs[(v & 0xfff) * 2], 2);
      const uint64_t chars =
          uint64_t{q[0]} | (uint64_t{q[1]} << 16) | (uint64_t{q[2]} << 32) | (uint64_t{q[3]} << 48);
      std::memcpy(d, &chars, 8);
    }
  }
  for (; i + 3 <= n; i += 3, d += 4) {
    uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    std::memcpy(d, &kPairs[(v >> 12) * 2], 2);
    std::memcpy(d + 2, &kPairs[(v & 0xfff) * 2], 2);
  }
  if (n - i == 1) {
    uint32_t v = uint32_t{p[i]} << 16;
    d[0] = kAlphabet[(v >> 18) & 63];
    d[1] = kAlphabet[(v >> 12) & 63];
    d[2] = '=';
    d[3] = '=';
  } else if (n - i == 2) {
    uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8);
    d[0] = kAlphabet[(v >> 18) & 63];
    d[1] = kAlphabet[(v >> 12) & 63];
    d[2] = kAlphabet[(v >> 6) & 63];
    d[3] = '=';
  }
  return d + (n - i == 0 ? 0 : 4);
}

template <typename Out>
void EncodeInto(const uint8_t* p, size_t n, Out& out) {
  out.resize((n + 2) / 3 * 4);
  EncodeTo(p, n, reinterpret_cast<char*>(out.data()));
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
  // Three bytes per four characters at most; the output is cut to what was decoded at the end.
  out.resize(text.size() / 4 * 3 + 3);
  auto* o = reinterpret_cast<uint8_t*>(out.data());
  size_t written = 0;
  const auto* t = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  auto failWith = [&](const std::string& message) {
    out.clear();
    return Fail(error, message);
  };
  uint32_t quad = 0;  // sextets of the group being read
  int inQuad = 0;
  int pads = 0;
  size_t symbols = 0;  // alphabet characters and padding, whitespace excluded
  size_t i = 0;
  while (i < n) {
    // Whole groups of four alphabet characters, the common case, at one test per group.
    if (inQuad == 0 && pads == 0) {
      const uint8_t* from = t + i;
      const uint8_t* last = t + n - (n - i) % 4;  // end of the whole groups left
      uint8_t* to = o + written;
      while (from != last) {
        uint32_t v = kPlace0[from[0]] | kPlace1[from[1]] | kPlace2[from[2]] | kPlace3[from[3]];
        if (v & kNotSextet) break;
        // Four bytes out, three of them kept: the output has room for the spare one.
        if constexpr (std::endian::native == std::endian::little) {
          const uint32_t b = __builtin_bswap32(v << 8);
          std::memcpy(to, &b, 4);
        } else {
          const uint32_t b = v << 8;
          std::memcpy(to, &b, 4);
        }
        to += 3;
        from += 4;
      }
      const size_t groups = static_cast<size_t>(from - (t + i)) / 4;
      written += 3 * groups;
      symbols += 4 * groups;
      i += 4 * groups;
      if (i == n) break;
    }
    // One character at a time: whitespace, padding, errors and groups split by whitespace.
    int v = kTable[t[i]];
    if (v == kWhitespace) {
      ++i;
      continue;
    }
    if (v == kInvalid) {
      return failWith("bad character " + Describe(text[i]) + " at offset " + std::to_string(i));
    }
    ++symbols;
    if (v == kPad) {
      // Padding may only fill the last two places of the last group.
      if (++pads > 2 || inQuad + pads > 4 || inQuad < 2) {
        return failWith("misplaced or excess padding at offset " + std::to_string(i));
      }
      ++i;
      continue;
    }
    if (pads > 0) return failWith("padding in the middle at offset " + std::to_string(i));
    quad = (quad << 6) | static_cast<uint32_t>(v);
    if (++inQuad == 4) {
      o[written] = static_cast<uint8_t>((quad >> 16) & 0xff);
      o[written + 1] = static_cast<uint8_t>((quad >> 8) & 0xff);
      o[written + 2] = static_cast<uint8_t>(quad & 0xff);
      written += 3;
      quad = 0;
      inQuad = 0;
    }
    ++i;
  }
  if (symbols % 4 != 0)
    return failWith("length " + std::to_string(symbols) + " is not a multiple of 4");
  if (pads > 0) {
    // inQuad + pads == 4 here; the bits below the last byte must be zero.
    if (inQuad == 2) {
      if (quad & 0xf) return failWith("non-zero bits left over in the last character");
      o[written++] = static_cast<uint8_t>((quad >> 4) & 0xff);
    } else {
      if (quad & 0x3) return failWith("non-zero bits left over in the last character");
      o[written++] = static_cast<uint8_t>((quad >> 10) & 0xff);
      o[written++] = static_cast<uint8_t>((quad >> 2) & 0xff);
    }
  }
  out.resize(written);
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

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  EncodeInto(bytes.data(), bytes.size(), out);
  return out;
}

std::string Base64Encode(std::span<const uint8_t> bytes, size_t zeros) {
  std::string out;
  out.resize((bytes.size() + zeros + 2) / 3 * 4);
  char* d = out.data();
  // The bytes up to their last whole group, then the group that joins them to the zeros.
  const size_t whole = bytes.size() / 3 * 3;
  d = EncodeTo(bytes.data(), whole, d);
  uint8_t join[3] = {0, 0, 0};
  const size_t left = bytes.size() - whole;
  if (left != 0) std::memcpy(join, bytes.data() + whole, left);
  const size_t joined = std::min<size_t>(3, left + zeros);
  d = EncodeTo(join, joined, d);
  // A group of three zero bytes is "AAAA"; a last one of one or two "AA==" or "AAA=".
  const size_t rest = left + zeros - joined;
  std::memset(d, 'A', rest / 3 * 4);
  d += rest / 3 * 4;
  if (rest % 3 != 0) {
    const uint8_t none[2] = {0, 0};
    EncodeTo(none, rest % 3, d);
  }
  return out;
}

bool Base64Decode(std::string_view text, std::string& out, std::string* error) {
  return DecodeInto(text, out, error);
}

bool Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error) {
  return DecodeInto(text, out, error);
}

}  // namespace kt
