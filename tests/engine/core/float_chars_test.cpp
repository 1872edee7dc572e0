// The float text the game writes and reads. A table of texts holds both the helper this build
// uses and the fallback; where the standard library has std::to_chars and std::from_chars for
// floats, the fallback is also held against them over hard and random values and texts: every
// value and every text must come out the same, byte for byte, since on the build without them
// the fallback writes the saves, the preferences and the driver's output.

#include "platform/engine/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <version>

#include "platform/engine/bit_cast.h"
#include "platform/engine/float_chars_fallback.h"

namespace {

// Writes through either implementation. The error is not looked at, so the buffer must be large
// enough: the longest text in the table below has 23 characters.
template <class T>
std::string Text(T value, bool fallback) {
  char text[64];
  std::to_chars_result written = fallback ? engine::fallback::ToChars(text, text + 64, value)
                                          : engine::ToChars(text, text + 64, value);
  // The writers add no terminating zero; the returned pointer alone marks the end of the text.
  return std::string(text, written.ptr);
}

struct WrittenCase {
  double value;
  // The type changes the text: 2^60 needs all its digits as a double, but as a float eight digits
  // are enough to tell it from its neighbours.
  bool single;  // written as a float
  const char* text;
};

// Fixed or scientific, whichever is shorter; a whole number with all its digits.
TEST(FloatTextTest, ValuesAreWrittenAsTheShortestTextThatReadsBack) {
  // The lengths decide. 1e20 takes 21 characters in fixed form and 5 in scientific, so it is
  // written as 1e+20; 0.001 and 1e-03 take 5 each, and the tie goes to fixed. 2^40 as a float is
  // such a tie too, at 13 characters, and then shows its exact digits rather than the shortest
  // ones padded with zeros.
  const WrittenCase cases[] = {{0.3, true, "0.3"},
                               {0.3, false, "0.3"},
                               {0.1 + 0.2, false, "0.30000000000000004"},
                               {-0.0, false, "-0"},
                               {1e20, false, "1e+20"},
                               {123456, false, "123456"},
                               {1e-5, false, "1e-05"},
                               {0.001, false, "0.001"},
                               {0x1p60, false, "1152921504606846976"},
                               {0x1p60, true, "1.1529215e+18"},
                               {0x1p40, true, "1099511627776"},
                               {123456789012345680000.0, false, "123456789012345683968"},
                               {5e-324, false, "5e-324"},
                               {1.7976931348623157e308, false, "1.7976931348623157e+308"},
                               {std::numeric_limits<double>::infinity(), false, "inf"},
                               {-std::numeric_limits<double>::quiet_NaN(), false, "-nan"}};
  for (bool fallback : {false, true}) {
    for (const WrittenCase& c : cases) {
      // The cast picks the float overload and rounds the value first; without it, 2^60 would be
      // written as a double in both rows.
      std::string text =
          c.single ? Text(static_cast<float>(c.value), fallback) : Text(c.value, fallback);
      EXPECT_EQ(text, c.text) << (fallback ? "fallback" : "this build's");
    }
  }
}

struct ReadCase {
  const char* text;
  // Characters consumed, that is, how far the returned pointer moved from the start.
  int used;
  std::errc error;
  double value;  // as read, or the value left untouched
};

TEST(FloatTextTest, TextIsReadToItsEndOrRefused) {
  // Differs from every value in the table, so a refused reading that wrote to its output would
  // show.
  constexpr double kMark = 7.25;
  // Reading takes the longest valid prefix. "-.5e1x" stops at the x after five characters, "1e+"
  // has no exponent digits and so reads as 1, and "0x1p3" is a 0 followed by an x. A leading plus
  // or space is refused with nothing consumed. A number out of range is consumed whole, but its
  // value is not stored.
  const ReadCase cases[] = {{"0.3", 3, std::errc(), 0.3},
                            {"-.5e1x", 5, std::errc(), -5},
                            {"1e+", 1, std::errc(), 1},
                            {"0x1p3", 1, std::errc(), 0},
                            {"+1", 0, std::errc::invalid_argument, kMark},
                            {" 1", 0, std::errc::invalid_argument, kMark},
                            {"1e400", 5, std::errc::result_out_of_range, kMark},
                            {"1e-400", 6, std::errc::result_out_of_range, kMark},
                            {"Infinity", 8, std::errc(), std::numeric_limits<double>::infinity()}};
  for (bool fallback : {false, true}) {
    for (const ReadCase& c : cases) {
      double value = kMark;
      // The end is given explicitly and leaves out the terminating zero.
      const char* last = c.text + std::strlen(c.text);
      std::from_chars_result read = fallback ? engine::fallback::FromChars(c.text, last, value)
                                             : engine::FromChars(c.text, last, value);
      EXPECT_EQ(read.ptr - c.text, c.used) << c.text;
      EXPECT_EQ(read.ec, c.error) << c.text;
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

// Gives the reference text. A failure turns into a text that no number has, so it can't pass for a
// result.
template <class T>
std::string StdText(T value) {
  char text[128];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "<error>";
}

// Same buffer and same error text as StdText, so that the two results can be compared as strings.
template <class T>
std::string FallbackText(T value) {
  char text[128];
  auto [end, error] = engine::fallback::ToChars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "<error>";
}

// The same text, and the fallback's text reads back (through the fallback) as the same value.
template <class T>
::testing::AssertionResult WritesAlike(T value) {
  // If both sides failed, the two error texts would be equal here; the reading back below then
  // catches it, since "<error>" is not a number.
  std::string expected = StdText(value), actual = FallbackText(value);
  if (expected != actual) {
    return ::testing::AssertionFailure()
           << "std::to_chars writes " << expected << ", the fallback " << actual;
  }
  T back = 0;
  auto [end, error] =
      engine::fallback::FromChars(actual.data(), actual.data() + actual.size(), back);
  // A NaN is unequal to itself, so it only has to come back as some NaN.
  bool same = std::isnan(value) ? std::isnan(back) : back == value;
  // The sign is compared apart from the value because -0 == 0 holds, and because a NaN's sign is
  // written too. The end is checked so that a reading which stopped early can't pass by luck.
  if (error != std::errc() || end != actual.data() + actual.size() || !same ||
      std::signbit(back) != std::signbit(value)) {
    return ::testing::AssertionFailure() << actual << " does not read back through the fallback";
  }
  return ::testing::AssertionSuccess();
}

// What a reading did: where it stopped, its error, and the value (bits, as NaNs differ).
template <class T>
struct Reading {
  std::ptrdiff_t used = 0;
  std::errc error{};
  bool nan = false;
  bool negative = false;
  T value = 0;
  // Two NaNs match when their signs do, whatever their payloads; other values must match bit for
  // bit, which tells -0 from 0. Widening a float to double is exact, so one comparison of 64 bits
  // serves both types.
  bool operator==(const Reading& other) const {
    return used == other.used && error == other.error && nan == other.nan &&
           negative == other.negative &&
           (nan || engine::BitCast<std::uint64_t>(double(value)) ==
                       engine::BitCast<std::uint64_t>(double(other.value)));
  }
};

// Prints the value in its shortest exact form; the default precision of a stream could show two
// neighbouring values as the same.
template <class T>
std::ostream& operator<<(std::ostream& out, const Reading<T>& r) {
  return out << "{used " << r.used << ", error " << static_cast<int>(r.error) << ", value "
             << StdText(r.value) << "}";
}

// The value starts as a mark, so that a reading that must leave it alone is seen to.
constexpr double kUntouched = 7.25;

// The reference reading. 7.25 is exact in float and in double, so the mark is the same number in
// both.
template <class T>
Reading<T> StdRead(std::string_view text) {
  T value = static_cast<T>(kUntouched);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return {end - text.data(), error, std::isnan(value), std::signbit(value), value};
}

// Starts from the same mark as StdRead, so the two agree on a refused text only if both leave the
// value alone.
template <class T>
Reading<T> FallbackRead(std::string_view text) {
  T value = static_cast<T>(kUntouched);
  auto [end, error] = engine::fallback::FromChars(text.data(), text.data() + text.size(), value);
  return {end - text.data(), error, std::isnan(value), std::signbit(value), value};
}

// The type has to be named by the caller, as the text doesn't tell it. The same text can be an
// ordinary double and out of range as a float.
template <class T>
::testing::AssertionResult ReadsAlike(std::string_view text) {
  Reading<T> expected = StdRead<T>(text), actual = FallbackRead<T>(text);
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "'" << text << "': std::from_chars " << expected << ", the fallback " << actual;
}

// Values where text goes wrong first: zeros, the ends of the range, powers of two and of ten
// and their neighbours, where fixed and scientific change places, whole numbers past the exact
// integers.
template <class T>
std::vector<T> HardValues() {
  using Limits = std::numeric_limits<T>;
  // Some entries change with the type: 16777217 is 2^24 + 1, exact as a double but rounded to
  // 16777216 as a float, and 5e-324 is the smallest double but zero as a float. 9007199254740993
  // is 2^53 + 1, which neither type can hold.
  std::vector<T> values = {0,
                           Limits::denorm_min(),
                           Limits::min(),
                           Limits::max(),
                           Limits::epsilon(),
                           T(0.1),
                           T(0.2),
                           T(0.3),
                           T(1) / T(3),
                           T(2) / T(3),
                           T(123456789),
                           T(9007199254740993.0),
                           T(123456789012345680000.0),
                           T(1e23),
                           T(9.999999999999999e22),
                           T(5e-324),
                           T(1.5),
                           T(2.5),
                           T(0.5),
                           T(100),
                           T(1e-5),
                           T(1.25e-4),
                           T(3.4028234e38),
                           T(1.17549435e-38),
                           T(16777216),
                           T(16777217),
                           T(33554434)};
  // Starts at the smallest subnormal: for float, -125 - 24 = -149, and 2^-149 is denorm_min. The
  // last exponent, 128 for float, gives infinity and is skipped.
  for (int e = Limits::min_exponent - Limits::digits; e <= Limits::max_exponent; ++e) {
    T power = std::ldexp(T(1), e);
    if (power == 0 || std::isinf(power)) continue;
    // Just below a power of two the spacing of values halves, so the shortest text is hardest to
    // find there. At the top, power * 3 overflows to infinity, which WritesAlike handles like
    // other values.
    values.insert(values.end(), {power, std::nextafter(power, T(0)),
                                 std::nextafter(power, Limits::infinity()), power * 3});
  }
  // Goes ten decades below the smallest normal power of ten to take in subnormals. For float that
  // is 1e-47, which rounds to zero and is skipped, while 1e-45 is kept.
  for (int e = Limits::min_exponent10 - 10; e <= Limits::max_exponent10; ++e) {
    T power = static_cast<T>(std::pow(10.0L, e));
    if (power == 0 || std::isinf(power)) continue;
    values.insert(values.end(), {power, std::nextafter(power, T(0)),
                                 std::nextafter(power, Limits::infinity()), power * 7});
  }
  // Eighths up to 250 are exact in binary; the hundredths up to 20 mostly are not, and their short
  // texts must still come out, such as 0.07.
  for (int i = 0; i <= 2000; ++i) values.push_back(T(i) / 8);
  for (int i = 0; i <= 2000; ++i) values.push_back(T(i) / 100);
  return values;
}

template <class T>
class FloatCharsTest : public ::testing::Test {};
using FloatTypes = ::testing::Types<float, double>;
// Each typed test below runs twice, once for float and once for double.
TYPED_TEST_SUITE(FloatCharsTest, FloatTypes);

TYPED_TEST(FloatCharsTest, HardValuesAreWrittenAsTheStandardLibraryWritesThem) {
  for (TypeParam value : HardValues<TypeParam>()) {
    // Asserted rather than expected, so that one mistake stops the loop instead of filling the log
    // with thousands of failures.
    ASSERT_TRUE(WritesAlike(value));
    ASSERT_TRUE(WritesAlike(-value));
  }
  using Limits = std::numeric_limits<TypeParam>;
  for (TypeParam special :
       {Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN(), -Limits::quiet_NaN()}) {
    EXPECT_EQ(FallbackText(special), StdText(special));
  }
}

// Every bit pattern is as likely, so every exponent and every kind of mantissa is reached.
TYPED_TEST(FloatCharsTest, RandomValuesAreWrittenAsTheStandardLibraryWritesThem) {
  using Bits = std::conditional_t<sizeof(TypeParam) == 4, std::uint32_t, std::uint64_t>;
  // A fixed seed repeats the same values on each run with the same library, so a failure can be
  // found again.
  std::mt19937_64 random(20261224);
  std::uniform_int_distribution<Bits> bits;
  for (int i = 0; i < 40000; ++i) {
    TypeParam value = engine::BitCast<TypeParam>(bits(random));
    // Patterns with all exponent bits set are infinities or NaNs; the special values in the test
    // above stand for them.
    if (!std::isfinite(value)) continue;
    ASSERT_TRUE(WritesAlike(value)) << "bits " << engine::BitCast<Bits>(value);
  }
  // Numbers a game writes: small, with a few decimals.
  std::uniform_int_distribution<int> cents(-10'000'000, 10'000'000);
  for (int i = 0; i < 20000; ++i) {
    // Covers -100000.00 to 100000.00. The whole number before the division stays below 2^24, so
    // even a float holds it exactly and rounding happens once.
    ASSERT_TRUE(WritesAlike(static_cast<TypeParam>(cents(random)) / 100));
  }
}

TYPED_TEST(FloatCharsTest, ATooSmallBufferIsRefusedAsTheStandardLibraryRefusesIt) {
  for (TypeParam value : {TypeParam(0.3), TypeParam(-1e-10), TypeParam(1e20), TypeParam(0)}) {
    std::string full = StdText(value);
    // Goes up to the exact length, so the last size must succeed and the shorter ones fail: "0.3"
    // is refused at 0, 1 and 2 characters and fits in 3.
    for (std::size_t size = 0; size <= full.size(); ++size) {
      char expected[64], actual[64];
      std::to_chars_result wanted = std::to_chars(expected, expected + size, value);
      std::to_chars_result got = engine::fallback::ToChars(actual, actual + size, value);
      // Only the pointer and the error are compared, not the characters, as a failed writing
      // leaves the buffer's content unspecified.
      EXPECT_EQ(got.ptr - actual, wanted.ptr - expected) << full << " in " << size;
      EXPECT_EQ(got.ec, wanted.ec) << full << " in " << size;
    }
  }
}

TYPED_TEST(FloatCharsTest, TextIsReadAsTheStandardLibraryReadsIt) {
  // Far more digits than the 17 that identify a double. Alone they make about 3.3e799, which
  // overflows both types; with e-800 behind them they come back to about 0.33, so a reader must
  // not give up on the digits before it has seen the exponent.
  const std::string longDigits(800, '3');
  // Many of these sit on an edge. The smallest double is about 4.94e-324, so 2e-324 lies below
  // half of it and 3e-324 above; 7e-46 lies just below half the smallest float. 9007199254740993
  // is exactly halfway between two doubles, and the same number with a tiny fraction is just past
  // the middle. The huge exponents would overflow an int, and with a zero mantissa the value is
  // still zero.
  const std::vector<std::string> texts = {"",
                                          "-",
                                          ".",
                                          "-.",
                                          "e5",
                                          "1",
                                          "-1",
                                          "+1",
                                          " 1",
                                          "1 ",
                                          "1.",
                                          ".5",
                                          "-.5",
                                          "1.e5",
                                          "1e",
                                          "1e+",
                                          "1e-",
                                          "1E5",
                                          "1e+05",
                                          "1e-5x",
                                          "12abc",
                                          "0x1p3",
                                          "0",
                                          "-0",
                                          "00000.0001e4",
                                          "0.000e-999999",
                                          "inf",
                                          "-inf",
                                          "INF",
                                          "Infinity",
                                          "-infinity",
                                          "infinit",
                                          "infx",
                                          "in",
                                          "nan",
                                          "-nan",
                                          "NaN",
                                          "nan(",
                                          "nan()",
                                          "nan(abc_19)",
                                          "nan(a b)",
                                          "nanx",
                                          "na",
                                          "1e400",
                                          "-1e400",
                                          "1e-400",
                                          "-1e-400",
                                          "2e-324",
                                          "3e-324",
                                          "4.9406564584124654e-324",
                                          "1e-45",
                                          "7e-46",
                                          "1e-46",
                                          "3.4028235e38",
                                          "3.4028236e38",
                                          "3.40282357e38",
                                          "1.7976931348623157e308",
                                          "1.7976931348623159e308",
                                          "1e-99999999999999999999",
                                          "1e99999999999999999999",
                                          "0e99999999999999999999",
                                          "2.2250738585072011e-308",
                                          "2.2250738585072012e-308",
                                          "9007199254740993",
                                          "9007199254740992.5",
                                          "9007199254740993.0000000000000001",
                                          "0." + longDigits,
                                          longDigits,
                                          longDigits + "e-800",
                                          "1." + longDigits + "e-30",
                                          "0.1234567890123456789012345678901234567890",
                                          "123456789012345678901234567890"};
  // Expected rather than asserted, so that one run names each text that differs.
  for (const std::string& text : texts) EXPECT_TRUE(ReadsAlike<TypeParam>(text));
}

// Halfway between two neighbouring values, and a hair either side of it, is where a reading
// that is not correctly rounded goes wrong.
TYPED_TEST(FloatCharsTest, RandomTextIsReadAsTheStandardLibraryReadsIt) {
  std::mt19937_64 random(1224);
  // The exponents pass both ends of the range of double, so overflow and underflow come up beside
  // ordinary values.
  std::uniform_int_distribution<int> digit(0, 9), length(1, 30), exponent(-330, 330);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (i % 3 == 0) text += '-';
    int n = length(random);
    bool point = i % 2 == 0;  // before the last n / 2 digits
    for (int k = 0; k < n; ++k) {
      // With n = 5, n / 2 is 2 and the point goes in before the fourth digit: ddd.dd.
      if (point && k == n - n / 2) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    // With a single digit, n / 2 is 0 and the loop ends before it reaches the point's place, so
    // the point is added here and the text has the form "d.e5".
    if (point && n / 2 == 0) text += '.';
    text += 'e';
    text += std::to_string(exponent(random));
    ASSERT_TRUE(ReadsAlike<TypeParam>(text));
  }
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 5000; ++i) {
    // The remainder keeps the exponent within -119 to 119, so the value can't overflow a float.
    TypeParam low = static_cast<TypeParam>(std::ldexp(unit(random), exponent(random) % 120));
    TypeParam high = std::nextafter(low, std::numeric_limits<TypeParam>::infinity());
    char text[80];
    // The middle of two neighbours needs one bit more than the type has, hence the long double. 41
    // significant digits can't always hold the middle exactly; then the text lies a hair to one
    // side, which is just as hard to round.
    std::snprintf(text, sizeof text, "%.40Le", (static_cast<long double>(low) + high) / 2);
    ASSERT_TRUE(ReadsAlike<TypeParam>(text));
    std::string halfway = text;
    std::string::size_type e = halfway.find('e');
    // One more digit before the exponent lifts the number by the least amount: "1.5e+00" would
    // become "1.51e+00". A tie must now round up, which a reader that drops late digits gets
    // wrong.
    ASSERT_TRUE(ReadsAlike<TypeParam>(halfway.substr(0, e) + "1" + halfway.substr(e)));
  }
}

// The shortest text of every written value reads back, through the standard library, as it.
TYPED_TEST(FloatCharsTest, WhatTheFallbackWritesTheStandardLibraryReadsBack) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1000, 1000);
  for (int i = 0; i < 5000; ++i) {
    TypeParam value = static_cast<TypeParam>(unit(random));
    std::string text = FallbackText(value);
    TypeParam back = 0;
    // Read by the standard library on purpose: a mistake shared by the fallback's own writer and
    // reader would cancel out in WritesAlike.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(error, std::errc()) << text;
    ASSERT_EQ(back, value) << text;
  }
}

#else

// Takes the place of the comparisons above and reports a skip, so the run shows that they were not
// made. The two tables at the top still hold the fallback to fixed texts.
TEST(FloatTextTest, TheFallbackMatchesTheStandardLibrary) {
  GTEST_SKIP() << "this standard library has no std::to_chars for floats to hold the fallback "
                  "against; the builds that have one do it";
}

#endif

}  // namespace
