/*
 * Pins how raw text is echoed in messages: valid UTF-8 passes through, while control bytes and
 * malformed sequences turn into \xNN escapes. The first test checks that rule case by case, the
 * second the cut at driver::kEchoedCharacters. Quoted is checked with the same cut, its ellipsis
 * inside the quotation marks.
 */
#include "tools/driver/echoed_text.h"

#include <gtest/gtest.h>

#include <string>

using driver::EchoedText;
using driver::Quoted;

namespace {

TEST(EchoedTextTest, ShowsCharactersAsThemselvesAndEveryOtherByteEscaped) {
  struct Case {
    const char* name;
    std::string raw;
    std::string echoed;
  };
  // The NUL case passes its length, 6, because a plain literal would end at the NUL. The bad third
  // byte is written apart from its A, since \x86A would be read as one hex escape.
  const Case cases[] = {
      {"plain", "btnPlay", "btnPlay"},
      {"two- to four-byte characters", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x90\xb1",
       "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x90\xb1"},
      {"a terminal's colour escape", "\x1b[31mred", "\\x1b[31mred"},
      {"NUL, tab, newline and DEL", std::string("a\0b\t\n\x7f", 6), "a\\x00b\\x09\\x0a\\x7f"},
      {"not UTF-8", "\xff\xfe", "\\xff\\xfe"},
      {"a lone continuation byte", "a\x80z", "a\\x80z"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"an overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"cut short", "ab\xe2\x86", "ab\\xe2\\x86"},
      {"a bad third byte",
       "\xe2\x86"
       "A",
       "\\xe2\\x86"
       "A"},
      {"a C1 control character", "\xc2\x85", "\\xc2\\x85"},
      {"the first character after them", "\xc2\xa0", "\xc2\xa0"},
  };
  for (const Case& c : cases) EXPECT_EQ(EchoedText(c.raw), c.echoed) << c.name;
}

TEST(EchoedTextTest, ALongTextIsCutAtItsCharactersNotItsBytes) {
  constexpr size_t kMost = driver::kEchoedCharacters;
  EXPECT_EQ(EchoedText(std::string(kMost, 'a')), std::string(kMost, 'a'));
  EXPECT_EQ(EchoedText(std::string(kMost + 1, 'a')), std::string(kMost, 'a') + "…");
  std::string arrows;
  for (size_t i = 0; i < 2 * kMost; ++i) arrows += "\xe2\x86\x92";
  std::string kept;
  for (size_t i = 0; i < kMost; ++i) kept += "\xe2\x86\x92";
  // An arrow is three bytes, so a cut counted in bytes would keep a third as many.
  EXPECT_EQ(EchoedText(arrows), kept + "…");
  // An escape is one character of the text, however many it takes to show.
  EXPECT_EQ(EchoedText(std::string(100, '\x01'), 3), "\\x01\\x01\\x01…");
  EXPECT_EQ(Quoted(std::string(10 * kMost, 'z')), "'" + std::string(kMost, 'z') + "…'");
}

}  // namespace
