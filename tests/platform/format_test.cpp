/*
 * Pins down the exact text that the number formatters produce, and the results of the rounding
 * helpers. Most tests walk a table of values and expected texts and name the failing value. Two
 * rounding rules meet here and must not be mixed: the formatters round halves away from zero,
 * while RoundHalfEven and the RoundTo functions take halves to the even neighbour. Floating-point
 * values are first reduced to the digits their type can vouch for, seven for float and fifteen for
 * double, and only then to the decimals asked for.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kt {
namespace {

struct IntCase {
  int64_t value;
  const char* text;
};

// The sign does not count as a digit, so -100000 has no comma after its minus. The smallest
// int64_t has no positive counterpart in its type, so simply negating it before grouping would
// overflow.
TEST(FormatN0, GroupsThousandsForIntegersOfEverySize) {
  const IntCase cases[] = {
      {0, "0"},
      {1, "1"},
      {999, "999"},
      {1000, "1,000"},
      {-1, "-1"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-1250, "-1,250"},
      {100000, "100,000"},
      {-100000, "-100,000"},
      {1250000, "1,250,000"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
}

TEST(FormatN0, AcceptsOtherIntegerTypes) {
  EXPECT_EQ(FormatN0(std::numeric_limits<int>::min()), "-2,147,483,648");
  EXPECT_EQ(FormatN0(12345), "12,345");
  // This value does not fit int64_t; passed through a signed type it would come out as -1.
  EXPECT_EQ(FormatN0(std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615");
  EXPECT_EQ(FormatN0(static_cast<unsigned>(4000000000u)), "4,000,000,000");
}

struct DoubleCase {
  double value;
  const char* text;
};

// The sign is settled after rounding, so -0.4 gives a plain 0. 1e20 is beyond the range of int64_t
// and would be lost in a detour through an integer.
TEST(FormatN0, RoundsDoublesHalfAwayFromZero) {
  const DoubleCase cases[] = {
      {0.0, "0"},
      {0.5, "1"},
      {1.5, "2"},
      {2.5, "3"},
      {-2.5, "-3"},
      {-0.4, "0"},  // never "-0"
      {-0.0, "0"},
      {1234567.89, "1,234,568"},
      {-1234567.49, "-1,234,567"},
      {1e15, "1,000,000,000,000,000"},
      {1e20, "100,000,000,000,000,000,000"},
      // Reduced to 15 digits first: 0.499999999999999944... is 0.500000000000000.
      {0.49999999999999994, "1"},
      {std::nan(""), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
  EXPECT_EQ(FormatN0(2.5f), "3");  // a float argument takes the double form
}

// Rounding can carry into the grouping: 999.999 becomes 1,000.00$. The float 0.8f is slightly
// above 0.8 once widened to double, and that excess vanishes at two decimals.
TEST(FormatMoney, CentsInTheSameStyle) {
  struct Case {
    double dollars;
    const char* text;
  } cases[] = {{0.8, "0.80$"},        {0.8f, "0.80$"},       {2.5, "2.50$"},
               {0.805, "0.81$"},      {1234.5, "1,234.50$"}, {1234567.891, "1,234,567.89$"},
               {-0.8, "-0.80$"},      {-0.001, "0.00$"},     {0, "0.00$"},
               {999.999, "1,000.00$"}};
  for (const Case& c : cases) EXPECT_EQ(FormatMoneyCents(c.dollars), c.text) << c.dollars;
}

TEST(FormatMoney, AppendsTheDollarSign) {
  EXPECT_EQ(FormatMoney(1250000), "1,250,000$");
  EXPECT_EQ(FormatMoney(-500), "-500$");
  EXPECT_EQ(FormatMoney(0), "0$");
}

// The two digits are counted without the sign, so -5 becomes -05. Longer numbers are neither cut
// nor grouped.
TEST(FormatD2, PadsToTwoDigits) {
  const std::pair<int, const char*> cases[] = {
      {0, "00"},
      {5, "05"},
      {12, "12"},
      {123, "123"},
      {-5, "-05"},
      {-12, "-12"},
      {std::numeric_limits<int>::min(), "-2147483648"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(FormatD2(v), text) << v;
}

struct FloatFixedCase {
  float value;
  int decimals;
  const char* text;
};

// Rounding runs in two steps. The float nearest 1.005 lies just below it; seven digits make it
// 1.005000, and the half then goes up to 1.01. For 16777205 the first step already acts on the
// units: 1677720|5 becomes 1677721, and a zero fills the last place.
TEST(FormatF, RoundsTheSevenDigitValueOfAFloat) {
  const FloatFixedCase cases[] = {
      {5.0f, 2, "5.00"},
      {0.0f, 2, "0.00"},
      {-0.0f, 1, "0.0"},
      {3.14159f, 3, "3.142"},
      {2.675f, 2, "2.68"},  // binary value 2.67499995..., seven digits 2.675000
      {1.005f, 2, "1.01"},
      {0.125f, 2, "0.13"},  // half away from zero, not to even
      {0.5f, 0, "1"},
      {2.5f, 0, "3"},
      {0.05f, 1, "0.1"},
      {12.345f, 1, "12.3"},
      {99.95f, 1, "100.0"},  // carry into a new digit
      {0.0005f, 3, "0.001"},
      {1e-10f, 3, "0.000"},
      {-0.001f, 2, "0.00"},  // rounds to zero: no sign
      {-0.005f, 2, "-0.01"},
      {-1.25f, 1, "-1.3"},
      {1234567.0f, 2, "1234567.00"},
      {123456789.0f, 2, "123456800.00"},  // only seven digits are significant
      {16777205.0f, 0, "16777210"},       // an exact half at the eighth digit rounds up
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatF(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
  }
}

TEST(FormatF, RoundsTheFifteenDigitValueOfADouble) {
  EXPECT_EQ(FormatF(2.675, 2), "2.68");
  EXPECT_EQ(FormatF(1.005, 2), "1.01");
  // The sum is stored as 0.30000000000000004; fifteen digits drop the final 4, and zeros fill up
  // the 17 decimals.
  EXPECT_EQ(FormatF(0.1 + 0.2, 17), "0.30000000000000000");
  EXPECT_EQ(FormatF(-1.5, 0), "-2");
  EXPECT_EQ(FormatF(-0.0001, 3), "0.000");
  EXPECT_EQ(FormatF(5, 1), "5.0");  // an integer argument
}

// The number of decimals has no effect on these names.
TEST(FormatF, WritesNonFiniteValuesByName) {
  EXPECT_EQ(FormatF(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(FormatF(std::numeric_limits<float>::infinity(), 2), "Infinity");
  EXPECT_EQ(FormatF(-std::numeric_limits<double>::infinity(), 1), "-Infinity");
}

struct FloatTextCase {
  float value;
  const char* text;
};

// Trailing zeros are dropped after rounding: 13.999998 has eight digits and becomes 14, while
// 13.99999 has seven and stays as it is.
TEST(FormatFloat, WritesUpToSevenSignificantDigits) {
  const FloatTextCase cases[] = {
      {5.0f, "5"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {100.0f, "100"},
      {0.05f, "0.05"},
      {-0.05f, "-0.05"},
      {-2.5f, "-2.5"},
      {0.3f, "0.3"},
      {1.1f, "1.1"},
      {123.456f, "123.456"},
      {13.999998f, "14"},
      {13.99999f, "13.99999"},
      {0.1f + 0.2f, "0.3"},
      {0.99999994f, "0.9999999"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {0.0001f, "0.0001"},
      {0.000099999996f, "0.0001"},  // rounding carries into the fixed form
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

// The fixed form reaches from 0.0001 to just below 1e7, judged on the rounded value. Outside it
// the exponent has a sign and at least two digits.
TEST(FormatFloat, SwitchesToScientificOutsideTheFixedRange) {
  const FloatTextCase cases[] = {
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {0.00001f, "1E-05"},
      {-0.000012345678f, "-1.234568E-05"},
      {std::numeric_limits<float>::min(), "1.175494E-38"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

TEST(FormatFloat, WritesNonFiniteValuesByName) {
  EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(FormatFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// Halves go to the even side: 1.5 and 2.5 both give 2. The value 0.49999997 catches the shortcut
// of adding 0.5 and rounding down, since that float sum becomes 1. A result of -0.0 would also
// pass, as it compares equal to 0.
TEST(Rounding, RoundsHalfToEven) {
  const std::pair<float, float> cases[] = {
      {0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},        {3.5f, 4.0f}, {-0.5f, 0.0f},
      {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {3.7f, 4.0f}, {-3.7f, -4.0f},
  };
  for (const auto& [v, expected] : cases) {
    EXPECT_EQ(RoundHalfEven(v), expected) << v;
    EXPECT_EQ(RoundToInt(v), static_cast<int>(expected)) << v;
    EXPECT_EQ(RoundToInt64(static_cast<double>(v)), static_cast<int64_t>(expected)) << v;
  }
}

// Converting an out-of-range floating value to an integer is undefined in C++, so the helpers must
// clamp to the nearest limit before the cast. NaN has no nearest limit and gives 0.
TEST(Rounding, SaturatesOutOfRangeValues) {
  EXPECT_EQ(RoundToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(RoundToInt(-2147483648.0f), std::numeric_limits<int>::min());
  EXPECT_EQ(RoundToInt(2147483520.0f), 2147483520);  // the largest float below 2^31
  EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(RoundToInt64(1e19), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(RoundToInt64(-1e19), std::numeric_limits<int64_t>::min());
  // This is 2^52 + 1, where doubles lie 1 apart. Adding 0.5 would land on the next even number, so
  // a value that is already whole must come through unchanged.
  EXPECT_EQ(RoundToInt64(4503599627370497.0), 4503599627370497);
}

}  // namespace
}  // namespace kt
