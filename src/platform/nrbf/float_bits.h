#pragma once
// The bits of a float or double and back, as the stream stores them (IEEE 754, the same byte
// order as the integers of the same width). Copied through memory, which every standard library
// the game builds with compiles to a plain move.
#include <cstdint>
#include <cstring>

namespace kt::nrbf {

inline uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

inline uint64_t DoubleBits(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

inline float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

inline double DoubleFromBits(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

}  // namespace kt::nrbf
