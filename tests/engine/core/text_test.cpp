/*
 * Tests the text helpers that make arbitrary bytes fit to show and that read UTF-8. The first test
 * checks which bytes EchoedText passes through and which it escapes, the second where it and
 * Quoted cut a long text, and the third the decoder on its own. The cases stand in tables whose
 * names are printed on failure.
 */
#include "platform/engine/text.h"

#include <gtest/gtest.h>

#include <string>

using engine::EchoedText;
using engine::Quoted;

namespace {

TEST(TextTest, ShowsCharactersAsThemselvesAndEveryOtherByteEscaped) {
  struct Case {
    const char* name;
    // A std::string and not a char pointer, so that a case can hold a NUL; that case gives its
    // length, 6, explicitly.
    std::string raw;
    std::string echoed;
  };
  // The bad third byte is written as two joined literals because a hex escape takes in each hex
  // digit that follows: "\x86A" would be read as one escape. The C1 case is well-formed UTF-8 and
  // is still escaped, so being valid is not enough to be shown as it is.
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

TEST(TextTest, ALongTextIsCutAtItsCharactersNotItsBytes) {
  constexpr size_t kMost = engine::kEchoedCharacters;
  EXPECT_EQ(EchoedText(std::string(kMost, 'a')), std::string(kMost, 'a'));
  // One character over the limit is enough to cut; the ellipsis comes on top of the kMost
  // characters kept.
  EXPECT_EQ(EchoedText(std::string(kMost + 1, 'a')), std::string(kMost, 'a') + "…");
  std::string arrows;
  // Each arrow takes three bytes, so a cut that counted bytes would keep only a third as many or
  // split one in the middle.
  for (size_t i = 0; i < 2 * kMost; ++i) arrows += "\xe2\x86\x92";
  std::string kept;
  for (size_t i = 0; i < kMost; ++i) kept += "\xe2\x86\x92";
  EXPECT_EQ(EchoedText(arrows), kept + "…");
  // An escape is one character of the text, however many it takes to show.
  EXPECT_EQ(EchoedText(std::string(100, '\x01'), 3), "\\x01\\x01\\x01…");
  // The ellipsis goes inside the closing quote.
  EXPECT_EQ(Quoted(std::string(10 * kMost, 'z')), "'" + std::string(kMost, 'z') + "…'");
}

TEST(TextTest, DecodesWellFormedCharactersAndRefusesEveryOtherSequence) {
  struct Case {
    const char* name;
    std::string text;
    char32_t codePoint;
    std::size_t length;  // 0: not UTF-8
  };
  const Case cases[] = {
      {"ASCII", "A", U'A', 1},
      {"NUL", std::string(1, '\0'), 0, 1},
      {"two bytes", "\xc3\xa9", U'\u00e9', 2},
      {"three bytes", "\xe2\x86\x92", U'\u2192', 3},
      {"four bytes", "\xf0\x9f\x90\xb1", U'\U0001F431', 4},
      {"the last code point", "\xf4\x8f\xbf\xbf", U'\U0010FFFF', 4},
      {"a lone continuation byte", "\x80", 0, 0},
      {"an overlong two-byte form", "\xc1\xbf", 0, 0},
      {"an overlong three-byte form", "\xe0\x9f\xbf", 0, 0},
      {"an overlong four-byte form", "\xf0\x8f\xbf\xbf", 0, 0},
      {"a surrogate", "\xed\xb0\x80", 0, 0},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 0, 0},
      {"a lead no sequence has", "\xf8\x88\x80\x80\x80", 0, 0},
      {"cut off by the end", "\xe2\x86", 0, 0},
      {"a second lead for a continuation", "\xc3\xc3", 0, 0},
  };
  for (const Case& c : cases) {
    engine::Utf8Char decoded = DecodeUtf8(c.text);
    EXPECT_EQ(decoded.length, c.length) << c.name;
    // Length 0 is what marks a refusal. The code point cannot do so, since NUL decodes to 0 with
    // length 1, and it is not compared for refused sequences.
    if (c.length) {
      EXPECT_EQ(decoded.codePoint, c.codePoint) << c.name;
    }
  }
  // Position 2 is just past the last byte, and asking there gives length 0, the same answer as for
  // a malformed sequence.
  EXPECT_EQ(DecodeUtf8("ab", 2).length, 0u) << "past the end there is no character";
  EXPECT_EQ(DecodeUtf8("a\xc3\xa9", 1).length, 2u) << "decoded from where it is asked";
}

}  // namespace
