#pragma once
// The one place where numbers become text. Every function here is independent of the locale:
// digits are produced in the C locale and grouped by hand.
//
// Float texts follow the reference runtime: a float is first reduced to its 7-significant-digit
// decimal value (a double to 15), and only that decimal is rounded further (halves away from
// zero). So 2.675f gives "2.68" with two decimals, although its binary value lies below 2.675.
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

namespace kt {

// "N0": thousands separated by ",", no decimals. 1250000 -> "1,250,000", -1250 -> "-1,250".
std::string FormatN0(int64_t v);
// Rounded to a whole number (halves away from zero) after the 15-digit reduction, then grouped.
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string FormatN0(double v);
// Any other integer type (int, unsigned, ...) without an ambiguous call.
std::string FormatN0Unsigned(uint64_t magnitude, bool negative);
template <std::integral T>
std::string FormatN0(T v) {
  if constexpr (std::is_signed_v<T>) {
    return FormatN0(static_cast<int64_t>(v));
  } else {
    return FormatN0Unsigned(static_cast<uint64_t>(v), false);
  }
}

// Money as the game writes it everywhere: "1,250,000$".
std::string FormatMoney(int64_t v);
// A price below a dollar's precision (a snack, an item bought by the hundred), in the same style
// with cents: 0.8 -> "0.80$", 1234.5 -> "1,234.50$", -0.8 -> "-0.80$". Rounded as FormatF.
std::string FormatMoneyCents(double dollars);

// "D2": at least two digits. 5 -> "05", 123 -> "123", -5 -> "-05".
std::string FormatD2(int v);

// "F1" / "F2" / "F3": exactly `decimals` digits after "." (none and no "." for 0). A result that
// rounds to zero is written without a sign ("0.00", never "-0.00").
std::string FormatF(float v, int decimals);
std::string FormatF(double v, int decimals);
template <std::integral T>
std::string FormatF(T v, int decimals) {
  return FormatF(static_cast<double>(v), decimals);
}

// The default float-to-text conversion ("G7"): up to 7 significant digits, trailing zeros
// dropped: 5 -> "5", 0.05 -> "0.05", 13.999998 -> "14", 12345678 -> "1.234568E+07",
// 0.00001 -> "1E-05". Scientific when the decimal exponent is >= 7 or <= -5.
std::string FormatFloat(float v);

// "Round" of the game logic: round half to even (std::nearbyint in the default rounding mode,
// which the game never changes). 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0, -1.5 -> -2.
float RoundHalfEven(float v);
// The same, as an integer. Out-of-range values saturate to the int range; NaN gives 0.
int RoundToInt(float v);
int64_t RoundToInt64(double v);

}  // namespace kt
