/*
 * Produces repeatable random numbers from one 64-bit seed. The constructor expands the seed into
 * the generator's four state words and a salt for keys; NextU64 then advances that state, and the
 * ranges and keys draw from it. Any extra draw therefore shifts all later results.
 */
#include <random>

#include "platform/real_services.h"

namespace kt {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The splitmix64 finaliser: a bijection on 64-bit words.
uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// `k` must be 1 to 63, as shifting a 64-bit word by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

SeededRandom::SeededRandom(uint64_t seed) : seed_(seed) {
  uint64_t state = seed;
  // The four words come from different states through a bijection, so they cannot all be zero, a
  // state the generator would never leave.
  for (auto& word : s_) word = SplitMix64(state);
  keySalt_ = SplitMix64(state);
}

uint64_t SeededRandom::EntropySeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

uint64_t SeededRandom::NextU64() {
  // xoshiro256**
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int SeededRandom::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first, because `b - a` can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  // Draws below 2^64 mod span would make the low results more likely; draw again instead.
  uint64_t threshold = (0 - span) % span;
  // For a span of 10 the threshold is 6, so draws 0 to 5 are repeated.
  uint64_t x = NextU64();
  while (x < threshold) x = NextU64();
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(x % span));
}

float SeededRandom::Range(float a, float b) {
  constexpr uint32_t kMax = (1u << 24) - 1;
  // Keeps the top 24 bits; the lowest and highest values map exactly to `a` and `b`.
  auto r = static_cast<uint32_t>(NextU64() >> 40);
  if (r == 0) return a;
  if (r == kMax) return b;
  double t = static_cast<double>(r) / kMax;
  double da = a, db = b;
  auto v = static_cast<float>(da + (db - da) * t);
  // Narrowing may round past an end; stay inside.
  float lo = a < b ? a : b, hi = a < b ? b : a;
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return v;
}

// Keys differ in their second word while the counter does not repeat, because Mix is a bijection.
ShuffleKey SeededRandom::NewKey() { return {NextU64(), Mix(keySalt_ + keyCounter_++)}; }

}  // namespace kt
