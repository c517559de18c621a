#include "platform/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace kt {
namespace {

// A non-negative decimal: value = 0.d1 d2 d3 ... * 10^pointPos. Zero is digits "0", pointPos 1.
struct Decimal {
  bool negative = false;
  std::string digits;
  int pointPos = 1;
};

bool AllZero(const std::string& s) {
  for (char c : s)
    if (c != '0') return false;
  return true;
}

// Adds one unit in the last place of `digits`; true when the carry runs out of the front.
bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// The exact decimal expansion of |v| printed with `precision` digits after the first one.
// printf rounds only at the last printed digit, so with enough digits the text is exact.
void PrintScientific(double magnitude, int precision, std::string& mantissa, int& exponent) {
  std::vector<char> buf(static_cast<size_t>(precision) + 32);
  int n = std::snprintf(buf.data(), buf.size(), "%.*e", precision, magnitude);
  std::string text(buf.data(), static_cast<size_t>(n > 0 ? n : 0));
  size_t e = text.find('e');
  mantissa.clear();
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') mantissa.push_back(text[i]);
  exponent = std::atoi(text.c_str() + e + 1);
}

// |v| (finite) rounded to `sig` significant digits, halves away from zero.
Decimal ToSignificant(double v, int sig) {
  Decimal d;
  d.negative = std::signbit(v);
  double magnitude = std::fabs(v);
  if (magnitude == 0) {
    d.digits = "0";
    d.negative = false;
    return d;
  }
  // 40 spare digits decide the rounding, except when they read "5000...": that may be an exact
  // half or a long run of nines rounded up by printf, so then print the full expansion (a double
  // has at most 767 significant digits).
  std::string mantissa;
  int exponent = 0;
  PrintScientific(magnitude, sig - 1 + 40, mantissa, exponent);
  std::string rest = mantissa.substr(static_cast<size_t>(sig));
  if (rest[0] == '5' && AllZero(rest.substr(1))) {
    PrintScientific(magnitude, 780, mantissa, exponent);
    rest = mantissa.substr(static_cast<size_t>(sig));
  }
  d.digits = mantissa.substr(0, static_cast<size_t>(sig));
  d.pointPos = exponent + 1;
  if (rest[0] >= '5' && IncrementDigits(d.digits)) {
    d.digits.pop_back();
    ++d.pointPos;
  }
  return d;
}

// Integer and fraction digits of `d` rounded to `decimals` places, halves away from zero.
void ToFixed(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart,
             bool& isZero) {
  std::string digits = d.digits;
  int pointPos = d.pointPos;
  int keep = pointPos + decimals;  // digits kept, counted from the first one
  if (keep < 0) {
    digits = "0";
    pointPos = 1;
  } else if (keep < static_cast<int>(digits.size())) {
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      if (IncrementDigits(digits)) ++pointPos;
    }
    if (digits.empty()) {
      digits = "0";
      pointPos = 1;
    }
  }
  // Lay the digits out around the point.
  intPart.clear();
  fracPart.clear();
  for (int i = 0; i < pointPos; ++i)
    intPart.push_back(i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0');
  for (int i = pointPos; i < pointPos + decimals; ++i)
    fracPart.push_back(
        i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0');
  size_t firstNonZero = intPart.find_first_not_of('0');
  intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
  isZero = intPart == "0" && AllZero(fracPart);
}

std::string Group(const std::string& intDigits) {
  std::string out;
  size_t n = intDigits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(intDigits[i]);
  }
  return out;
}

const char* NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "Infinity" : "-Infinity";
}

std::string FixedText(double v, int sig, int decimals, bool group) {
  if (!std::isfinite(v)) return NonFinite(v);
  if (decimals < 0) decimals = 0;
  if (decimals > 99) decimals = 99;
  Decimal d = ToSignificant(v, sig);
  std::string intPart, fracPart;
  bool isZero = false;
  ToFixed(d, decimals, intPart, fracPart, isZero);
  std::string out;
  if (d.negative && !isZero) out.push_back('-');
  out += group ? Group(intPart) : intPart;
  if (decimals > 0) {
    out.push_back('.');
    out += fracPart;
  }
  return out;
}

}  // namespace

std::string FormatN0Unsigned(uint64_t magnitude, bool negative) {
  std::string digits = std::to_string(magnitude);
  std::string out = negative && magnitude != 0 ? "-" : "";
  return out + Group(digits);
}

std::string FormatN0(int64_t v) {
  // The magnitude in unsigned arithmetic, so INT64_MIN has one too.
  uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return FormatN0Unsigned(magnitude, v < 0);
}

std::string FormatN0(double v) { return FixedText(v, 15, 0, true); }

std::string FormatMoney(int64_t v) { return FormatN0(v) + "$"; }

std::string FormatMoneyCents(double dollars) {
  const std::string fixed = FormatF(dollars, 2);  // "-1234.50"; no sign when it rounds to 0
  const bool negative = !fixed.empty() && fixed[0] == '-';
  const size_t point = fixed.find('.');
  const std::string whole = fixed.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return (negative ? "-" : "") + grouped + fixed.substr(point) + "$";
}

std::string FormatD2(int v) {
  int64_t wide = v;
  uint64_t magnitude = wide < 0 ? static_cast<uint64_t>(-wide) : static_cast<uint64_t>(wide);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return (v < 0 ? "-" : "") + digits;
}

std::string FormatF(float v, int decimals) {
  return FixedText(static_cast<double>(v), 7, decimals, false);
}

std::string FormatF(double v, int decimals) { return FixedText(v, 15, decimals, false); }

std::string FormatFloat(float v) {
  if (!std::isfinite(v)) return NonFinite(static_cast<double>(v));
  Decimal d = ToSignificant(static_cast<double>(v), 7);
  if (d.digits == "0") return "0";
  size_t last = d.digits.find_last_not_of('0');
  std::string digits = d.digits.substr(0, last + 1);
  int exponent = d.pointPos - 1;  // as in d.ddd * 10^exponent
  std::string out = d.negative ? "-" : "";
  if (exponent >= 7 || exponent < -4) {
    out.push_back(digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (e.size() < 2) e.insert(e.begin(), '0');
    return out + e;
  }
  int n = static_cast<int>(digits.size());
  if (d.pointPos <= 0) {
    out += "0." + std::string(static_cast<size_t>(-d.pointPos), '0') + digits;
  } else if (d.pointPos >= n) {
    out += digits + std::string(static_cast<size_t>(d.pointPos - n), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(d.pointPos)) + "." +
           digits.substr(static_cast<size_t>(d.pointPos));
  }
  return out;
}

float RoundHalfEven(float v) { return std::nearbyint(v); }

int RoundToInt(float v) {
  if (std::isnan(v)) return 0;
  float r = std::nearbyint(v);
  // 2^31 is exact in float; every float below it converts without overflow.
  if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (r < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

int64_t RoundToInt64(double v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);
  if (r >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (r < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

}  // namespace kt
