#pragma once
// Floating-point numbers to and from text exactly as std::to_chars and std::from_chars (their
// plain forms) do it, for a standard library that lacks them (the older libc++ of the browser
// build). Saves, preferences and the driver's output must read the same on every build, so this
// writes the very same text: the fewest digits that read back as the same value, the closest to
// it of those, in fixed or scientific form, whichever is shorter (fixed on a tie).
//
// The C library does the exact work: printf rounds a value to a given number of digits
// correctly, strtod and strtof read a decimal correctly. Every decimal handed to them is digits
// and a power of ten, with no decimal point, so no locale can change how they read or write it.
// Always compiled, so that the tests hold it against the standard library's own on every build.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine::fallback {

namespace detail {

// d1 d2 ... dn read as d1.d2...dn × 10^exponent.
struct Decimal {
  char digits[std::numeric_limits<double>::max_digits10 + 1] = {};
  int count = 0;
  int exponent = 0;
};

inline float ReadDecimal(const char* text, float) { return std::strtof(text, nullptr); }
inline double ReadDecimal(const char* text, double) { return std::strtod(text, nullptr); }

// What the C library reads the decimal as, in the type T.
template <class T>
T ValueOf(const Decimal& decimal) {
  char text[64];
  std::memcpy(text, decimal.digits, decimal.count);
  std::snprintf(text + decimal.count, sizeof text - decimal.count, "e%d",
                decimal.exponent - (decimal.count - 1));
  return ReadDecimal(text, T{});
}

// The positive, finite value rounded to `count` significant digits, to nearest.
inline Decimal Rounded(double magnitude, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
  Decimal decimal;
  const char* at = text;
  for (; *at != 'e'; ++at) {
    if (*at >= '0' && *at <= '9') decimal.digits[decimal.count++] = *at;
  }
  decimal.exponent = std::atoi(at + 1);
  return decimal;
}

// The next decimal up with as many digits (1.99 → 2.00, 9.99 → 10.0).
inline Decimal NextUp(Decimal decimal) {
  int i = decimal.count - 1;
  for (; i >= 0 && decimal.digits[i] == '9'; --i) decimal.digits[i] = '0';
  if (i >= 0) {
    ++decimal.digits[i];
  } else {
    decimal.digits[0] = '1';
    ++decimal.exponent;
  }
  return decimal;
}

// The shortest decimal that reads back as the positive, finite value; of those, the closest. It
// never ends in a zero: without it, it would have been found one digit earlier.
template <class T>
Decimal Shortest(T magnitude) {
  constexpr int kEnough = std::numeric_limits<T>::max_digits10;
  for (int count = 1;; ++count) {
    Decimal nearest = Rounded(magnitude, count);
    if (count == kEnough || ValueOf<T>(nearest) == magnitude) return nearest;
    // Just above a power of two the values below lie closer than those above, so a decimal
    // above may read back as the value while the nearest one, below, does not.
    if (ValueOf<T>(nearest) < magnitude) {
      Decimal above = NextUp(nearest);
      if (ValueOf<T>(above) == magnitude) return above;
    }
  }
}

// d.ddde+XX. A three-digit exponent comes only with a value whose fixed form is far longer, so
// it never decides between the two.
inline int ScientificLength(const Decimal& decimal) {
  return decimal.count + (decimal.count > 1 ? 1 : 0) + 4;
}

inline int FixedLength(const Decimal& decimal) {
  if (decimal.exponent < 0) return decimal.count + 1 - decimal.exponent;  // 0.00ddd
  if (decimal.count > decimal.exponent + 1) return decimal.count + 1;     // dd.ddd
  return decimal.exponent + 1;                                            // ddd000
}

// The text of the positive, finite value into out (64 bytes are plenty); returns its length.
template <class T>
int Write(T magnitude, char* out) {
  if (magnitude == 0) {
    out[0] = '0';
    return 1;
  }
  Decimal decimal = Shortest(magnitude);
  if (ScientificLength(decimal) < FixedLength(decimal)) {
    int length = 0;
    out[length++] = decimal.digits[0];
    if (decimal.count > 1) {
      out[length++] = '.';
      std::memcpy(out + length, decimal.digits + 1, decimal.count - 1);
      length += decimal.count - 1;
    }
    return length + std::snprintf(out + length, 16, "e%c%02d", decimal.exponent < 0 ? '-' : '+',
                                  std::abs(decimal.exponent));
  }
  if (decimal.exponent < 0) {
    int zeros = -decimal.exponent - 1;
    out[0] = '0';
    out[1] = '.';
    std::memset(out + 2, '0', zeros);
    std::memcpy(out + 2 + zeros, decimal.digits, decimal.count);
    return 2 + zeros + decimal.count;
  }
  if (decimal.count > decimal.exponent + 1) {
    int whole = decimal.exponent + 1;
    std::memcpy(out, decimal.digits, whole);
    out[whole] = '.';
    std::memcpy(out + whole + 1, decimal.digits + whole, decimal.count - whole);
    return decimal.count + 1;
  }
  // A whole number is written with all its digits, not the shortest ones padded with zeros:
  // as long, and exact.
  return std::snprintf(out, 64, "%.0f", static_cast<double>(magnitude));
}

inline bool StartsWithWord(const char* at, const char* last, const char* word) {
  for (; *word != '\0'; ++at, ++word) {
    if (at == last || (*at | 0x20) != *word) return false;  // ASCII letters, either case
  }
  return true;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace detail

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  char text[80];
  int length = 0;
  if (std::signbit(value)) text[length++] = '-';
  if (std::isnan(value)) {
    std::memcpy(text + length, "nan", 3);
    length += 3;
  } else if (std::isinf(value)) {
    std::memcpy(text + length, "inf", 3);
    length += 3;
  } else {
    length += detail::Write(std::fabs(value), text + length);
  }
  if (last - first < length) return {last, std::errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  using detail::IsDigit;
  const char* at = first;
  bool negative = at != last && *at == '-';
  if (negative) ++at;
  T sign = negative ? T(-1) : T(1);
  if (detail::StartsWithWord(at, last, "inf")) {
    at += 3;
    if (detail::StartsWithWord(at, last, "inity")) at += 5;
    value = sign * std::numeric_limits<T>::infinity();
    return {at, std::errc()};
  }
  if (detail::StartsWithWord(at, last, "nan")) {
    at += 3;
    if (at != last && *at == '(') {
      const char* close = at + 1;
      while (close != last && (IsDigit(*close) || detail::IsLetter(*close) || *close == '_')) {
        ++close;
      }
      if (close != last && *close == ')') at = close + 1;
    }
    value = std::copysign(std::numeric_limits<T>::quiet_NaN(), sign);
    return {at, std::errc()};
  }
  // The digits without the point, and how many of them followed it.
  std::string digits;
  long long fractionDigits = 0;
  for (; at != last && IsDigit(*at); ++at) digits += *at;
  if (at != last && *at == '.') {
    for (++at; at != last && IsDigit(*at); ++at, ++fractionDigits) digits += *at;
  }
  if (digits.empty()) return {first, std::errc::invalid_argument};
  long long exponent = 0;
  if (at != last && (*at == 'e' || *at == 'E')) {
    const char* power = at + 1;
    bool down = power != last && *power == '-';
    if (power != last && (*power == '-' || *power == '+')) ++power;
    if (power != last && IsDigit(*power)) {
      // Far past where every value is zero or infinite, more digits change nothing.
      constexpr long long kFarEnough = 1'000'000'000;
      for (; power != last && IsDigit(*power); ++power) {
        if (exponent < kFarEnough) exponent = exponent * 10 + (*power - '0');
      }
      if (down) exponent = -exponent;
      at = power;
    }
  }
  bool nonzero = digits.find_first_not_of('0') != std::string::npos;
  digits += 'e';
  digits += std::to_string(exponent - fractionDigits);
  T magnitude = detail::ReadDecimal(digits.c_str(), T{});
  // Too large for the type, or so small that it reads as zero: the value is left as it was.
  if (std::isinf(magnitude) || (magnitude == 0 && nonzero)) {
    return {at, std::errc::result_out_of_range};
  }
  value = sign * magnitude;
  return {at, std::errc()};
}

}  // namespace engine::fallback
