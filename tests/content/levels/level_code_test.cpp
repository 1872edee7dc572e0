/*
 * Turns levels into short text codes and back, and checks that nothing is lost on the way and that
 * bad codes are refused with a reason. Shipped levels make the full round trip and are also solved
 * by the checker from their decoded form. Levels built here push the form to its limits in clocks,
 * text and length. For refusals, bodies are written bit by bit and given a matching check, so that
 * they get past the check and reach the reader of the fields. The small helpers load or decode a
 * level, record a failure if that goes wrong, and hand back an empty level so that the test can go
 * on.
 */
#include "content/level_format/level_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "content/level_format/code_bits.h"
#include "content/level_format/level_file.h"
#include "content/level_format/level_writer.h"
#include "platform/services.h"
#include "tests/support/shipped_levels.h"
#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/placement.h"
#include "tools/levelcheck/solver.h"

using namespace content;

// Named, as the tests of a folder are compiled in batches and the writer's tests have helpers of
// the same names.
namespace level_code_test {

// The helpers that return a level use EXPECT, since GoogleTest's ASSERT macros can be used only in
// functions that return void.
LevelDefinition Parsed(const std::string& text) {
  LevelParseResult parsed = ParseLevel(text, "coded.txt");
  EXPECT_TRUE(parsed.level) << parsed.ErrorText() << "\nin:\n" << text;
  return parsed.level.value_or(LevelDefinition{});
}

LevelDefinition Shipped(int number) {
  // Level numbers start at 1, the list of files at index 0.
  LevelParseResult parsed = LoadLevelFile(ShippedLevelFiles()[static_cast<size_t>(number) - 1]);
  EXPECT_TRUE(parsed.level) << parsed.ErrorText();
  return parsed.level.value_or(LevelDefinition{});
}

LevelDefinition Decoded(const std::string& code) {
  LevelCodeResult decoded = DecodeLevelCode(code);
  EXPECT_TRUE(decoded.level) << decoded.error << "\nfrom " << code;
  // Exactly one of the two must be given: a level with no error, or an error with no level.
  EXPECT_EQ(decoded.level.has_value(), decoded.error.empty());
  return decoded.level.value_or(LevelDefinition{});
}

void ExpectSamePortals(const std::vector<PortalPair>& read,
                       const std::vector<PortalPair>& original) {
  // Stops before the loop if the sizes differ, as it indexes both lists by the length of one. It
  // leaves only this helper, so the caller goes on with its other comparisons.
  ASSERT_EQ(read.size(), original.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].letter, original[i].letter);
    EXPECT_EQ(read[i].orange, original[i].orange);
    EXPECT_EQ(read[i].blue, original[i].blue);
  }
}

// Everything a level file holds but its comments and its name.
void ExpectSameLevel(const LevelDefinition& read, const LevelDefinition& original) {
  EXPECT_EQ(read.width, original.width);
  EXPECT_EQ(read.height, original.height);
  EXPECT_EQ(read.rows, original.rows);
  EXPECT_EQ(read.runner, original.runner);
  EXPECT_EQ(read.runnerFacesRight, original.runnerFacesRight);
  EXPECT_EQ(read.cat, original.cat);
  EXPECT_EQ(read.spikes, original.spikes);
  EXPECT_EQ(read.saws, original.saws);
  EXPECT_EQ(read.electrics, original.electrics);
  EXPECT_EQ(read.pads, original.pads);
  EXPECT_EQ(read.fadingLedges, original.fadingLedges);
  EXPECT_EQ(read.gates, original.gates);
  ExpectSamePortals(read.portals, original.portals);
  EXPECT_EQ(read.stock.box, original.stock.box);
  EXPECT_EQ(read.stock.steel, original.stock.steel);
  EXPECT_EQ(read.stock.bounce, original.stock.bounce);
  EXPECT_EQ(read.coins, original.coins);
  EXPECT_EQ(read.tutorial, original.tutorial);
  EXPECT_EQ(read.tutorialStep2, original.tutorialStep2);
  // The clocks are compared exactly, with no tolerance, so a code that rounded them would fail
  // here.
  EXPECT_EQ(read.fadeAfter, original.fadeAfter);
  EXPECT_EQ(read.openAfter, original.openAfter);
}

// ---- Every shipped level, file → code → file ----

class ShippedLevelCode : public testing::TestWithParam<int> {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
};

TEST_P(ShippedLevelCode, DecodesToTheSameLevelAndItsWrittenText) {
  LevelDefinition original = Shipped(GetParam());
  std::string code = EncodeLevelCode(original);
  LevelDefinition read = Decoded(code);
  ExpectSameLevel(read, original);
  EXPECT_EQ(WriteLevel(read), WriteLevel(original));
  // The name of the file is not carried by the code: the decoded level gets this fixed one, which
  // is why the comparison above leaves the name out.
  EXPECT_EQ(read.file, "level code");
  // Encoding the decoded level must give the same characters again, so a level does not change its
  // code by being passed on.
  EXPECT_EQ(EncodeLevelCode(read), code);
  EXPECT_LE(code.size(), 120u) << code;
}

// The checker proves the level a code opens just as it proves the file: won with the fewest
// tiles by the file's own solution (which the shipped levels' test holds the checker to), and
// lost on the empty board the same way.
TEST_P(ShippedLevelCode, IsProvenByTheCheckerAsTheFileIs) {
  if (!testsupport::SearchedLevel(GetParam())) GTEST_SKIP() << "not among PAWPATH_SEARCHED_LEVELS";
  engine::Debug::SetTerminalEnabled(false);
  const std::string file = ShippedLevelFiles()[static_cast<size_t>(GetParam()) - 1];
  std::string error;
  std::optional<levelcheck::Placement> solution =
      levelcheck::LoadSolution(levelcheck::SolutionPathFor(file), error);
  ASSERT_TRUE(solution) << error;
  // Declared outside the block so that the result outlives the run that made it.
  levelcheck::RunResult fileEmptyBoard;
  {
    // One engine at a time on a thread: the file's run ends before the code's begins.
    levelcheck::LevelRun fromFile(Shipped(GetParam()), GetParam());
    // An empty placement plays the level with no tiles on the board.
    fileEmptyBoard = fromFile.Run({});
  }

  levelcheck::LevelRun fromCode(Decoded(EncodeLevelCode(Shipped(GetParam()))), GetParam());
  levelcheck::CheckReport report = levelcheck::CheckLevel(fromCode);
  EXPECT_EQ(report.verdict(), levelcheck::Verdict::Winnable)
      << levelcheck::SummaryLine("the decoded level", report);
  ASSERT_TRUE(report.solution);
  // Compares the placement itself, so another solution with as few tiles would not pass.
  EXPECT_EQ(*report.solution, *solution) << levelcheck::Describe(*report.solution);
  EXPECT_EQ(report.emptyBoard.outcome, fileEmptyBoard.outcome);
  EXPECT_EQ(report.emptyBoard.cause, fileEmptyBoard.cause);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelCode,
                         testing::ValuesIn(testsupport::ShippedLevelNumbers()));

// ---- What the form holds beyond the shipped levels ----

TEST(LevelCode, KeepsClocksThatAreNoWholeTenthAndTextBeyondPlainLetters) {
  // None of these values takes an easy way: 12.345 is no whole tenth, 12345 coins are no multiple
  // of 50, each tile has the full count of 9, and the hints mix accents, quotes, a dash and a
  // tick. The grid adds ledges, gates and a runner with portals around it.
  LevelDefinition level = Parsed(
      "coins: 12345\nstock: box 9, steel 9, bounce 9\ntutorial: Évite la scie — 2 fois!\n"
      "tutorialStep2: x'y \"z\" (#3) ~ ✓\nfadeAfter: 12.345\nopenAfter: 0.1\n"
      "grid:\n|..............|\n#Zz............#\n#=.>......@...a#\n################\n"
      "#..A...........#\n################\n");
  LevelDefinition read = Decoded(EncodeLevelCode(level));
  ExpectSameLevel(read, level);
  EXPECT_EQ(WriteLevel(read), WriteLevel(level));
}

// The longest code of a level the format can hold, read or not: the whole grid of portals, both
// tutorial lines of 44 four-byte characters, both clocks as floats.
TEST(LevelCode, TheLongestLevelTheFormatHoldsFitsTheBound) {
  // Filled by hand, because the parser would refuse a grid like this one.
  LevelDefinition level;
  level.rows.assign(kMaxLevelHeight, std::string(kMaxLevelWidth, 'Q'));
  level.rows[0][0] = symbol::kFadingLedge;
  level.rows[0][1] = symbol::kGate;
  // One below the maximum is no multiple of 50, so the coins cannot be written as a count of
  // fifties.
  level.coins = kMaxCoins - 1;
  level.stock = {9, 9, 9};
  std::string wide;
  // Four bytes for each character make 44 × 4 = 176 bytes for each hint, the most that valid UTF-8
  // can take.
  for (size_t i = 0; i < kMaxTutorialLength; ++i) wide += "\xF0\x9F\x90\xBE";  // a paw print
  level.tutorial = level.tutorialStep2 = wide;
  level.fadeAfter = level.openAfter = 59.98765f;
  std::string code = EncodeLevelCode(level);
  EXPECT_LE(code.size(), kMaxLevelCodeLength);
  // Holds the bound from the other side: if the form gets shorter, the constant must come down
  // with it.
  EXPECT_GT(code.size(), kMaxLevelCodeLength * 3 / 4) << "the bound is far above any code";
  // Read whole and refused for what the level is, not for its length.
  LevelCodeResult decoded = DecodeLevelCode(code);
  EXPECT_EQ(decoded.error.rfind("its level has errors: ", 0), 0u) << decoded.error;
}

TEST(LevelCode, IgnoresBlanksAroundItAndLineBreaksAChatPutInside) {
  std::string code = EncodeLevelCode(Shipped(5));
  // The pieces cover the code without gap or overlap: 0 to 7, 7 to 27, 27 to 30, and the rest.
  // Between them stand a CRLF, a lone LF and a lone CR. The blanks and tabs are only at the ends,
  // as a blank inside is refused.
  std::string pasted = " \t\r\n" + code.substr(0, 7) + "\r\n" + code.substr(7, 20) + "\n" +
                       code.substr(27, 3) + "\r" + code.substr(30) + "\n  ";
  EXPECT_EQ(WriteLevel(Decoded(pasted)), WriteLevel(Shipped(5)));
}

TEST(LevelCode, UsesOnlyCharactersAChatAndAnAddressCarryAsTheyAre) {
  for (int number : testsupport::ShippedLevelNumbers()) {
    std::string code = EncodeLevelCode(Shipped(number));
    EXPECT_EQ(code.rfind("pp1-", 0), 0u) << code;
    // The head "pp1-" is four characters long and is left out, so that only the check and the body
    // are tested against the alphabet.
    EXPECT_TRUE(IsCodeText(code.substr(4))) << code;
    EXPECT_EQ(code.find_first_of("+/= %"), std::string::npos) << code;
  }
}

// ---- Damaged and foreign codes ----

// A code of the form with its check right around any body of bits: what a crafted code would be.
std::string Signed(const BitWriter& body, const std::string& head = "pp1-") {
  std::string text = body.Text();
  BitWriter check;
  // The check is the low 24 bits of a CRC over the head and the body together, so changing either
  // breaks it. It takes four characters of six bits and stands between the two.
  check.Put(Crc32(head + text) & 0xFFFFFF, 24);
  return head + check.Text() + text;
}

// The header of a 12 × 5 level with box 1 and 100 coins, in the form's fields.
BitWriter Header(std::uint32_t widthField = 8, std::uint32_t heightField = 2) {
  // The fields hold offsets: width is the field plus 4 and height the field plus 3, so 8 and 2
  // give 12 × 5 = 60 cells. The stock is one number with a digit for each tile, 100 for one box
  // and nothing else. The last field is one less than the number of fifties, so 1 means 100 coins.
  BitWriter out;
  out.Put(widthField, 4);
  out.Put(heightField, 4);
  out.Put(100, 10);  // box 1
  out.Put(1, 1);
  out.Put(1, 6);  // 2 × 50 coins
  return out;
}

struct DamagedCase {
  const char* name;
  // A function rather than a finished string: the table below is filled before main runs, while
  // the codes made from shipped levels need files that should be read only inside the test.
  std::function<std::string()> code;
  const char* message;  // what the refusal starts with
};

// A failing case names itself rather than print its bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

std::string Level5Code() { return EncodeLevelCode(Shipped(5)); }

std::string WithCharacterChanged() {
  std::string code = Level5Code();
  char& c = code[code.size() / 2];
  // Picks a letter that differs from the one there, so the code does change, and stays inside the
  // alphabet, so the check has to notice it.
  c = c == 'A' ? 'B' : 'A';
  return code;
}

// The expected messages also fix the order of the tests. A newer version is named although its
// check no longer matches, so the version is looked at first. A paste of nothing but line breaks
// is "too long" and not "not a level code", so its bytes are counted before the breaks are
// dropped. From the grid sizes on, the signed cases have a right check and must fail on their
// fields.
const DamagedCase kDamaged[] = {
    {"AChangedCharacter", WithCharacterChanged, "damaged: its check does not match"},
    {"CutShort", [] { return Level5Code().substr(0, Level5Code().size() - 3); },
     "damaged: its check does not match"},
    {"CutToItsCheck", [] { return Level5Code().substr(0, 8); }, "damaged: it is cut short"},
    {"ANewerVersion", [] { return "pp2-" + Level5Code().substr(4); },
     "made by a newer version of the game (version 2)"},
    {"AFarNewerVersion", [] { return std::string("pp31337-AAAA"); },
     "made by a newer version of the game (version 31337)"},
    {"ForeignText", [] { return std::string("see you at 8, bring the cat"); }, "not a level code"},
    {"AnAddress", [] { return std::string("https://example.com/#level=pp1-AAAA"); },
     "not a level code"},
    {"NoVersion", [] { return std::string("pp-AAAAAAAA"); }, "not a level code"},
    {"VersionZero", [] { return "pp01-" + Level5Code().substr(4); }, "not a level code"},
    {"ACharacterOutsideTheAlphabet", [] { return Level5Code() + "+"; }, "not a level code"},
    {"ABlankInside", [] { return Level5Code().insert(10, " "); }, "not a level code"},
    {"Empty", [] { return std::string(" \r\n "); }, "not a level code"},
    {"TooLong", [] { return "pp1-" + std::string(kMaxLevelCodeLength, 'A'); }, "too long"},
    {"TooLongPasted", [] { return std::string(kMaxPastedLevelCodeBytes + 1, '\n'); }, "too long"},
    {"AGridWiderThanTheFormatWithItsCheckRight", [] { return Signed(Header(15, 2)); },
     "damaged: a grid of 19 by 5 cells"},
    {"AGridTallerThanTheFormatWithItsCheckRight", [] { return Signed(Header(8, 12)); },
     "damaged: a grid of 12 by 15 cells"},
    {"AStockBeyondNine",
     [] {
       BitWriter out;
       // 1000 still fits into the ten bits but is above 999, the number for nine of each tile.
       out.Put(8, 4), out.Put(2, 4), out.Put(1000, 10);
       return Signed(out);
     },
     "damaged: a stock of more than 9"},
    {"EndingInsideItsGrid",
     [] {
       BitWriter out = Header();
       // Only 31 bits follow the header, too few for the 60 cells it announces.
       out.Put(0, 1), out.Put(0, 30);
       return Signed(out);
     },
     "damaged: it ends before its level does"},
    {"GroundRunningPastTheGrid",
     [] {
       BitWriter out = Header();
       // A run is written as its length less one: 59 fills the 60 cells exactly, as the cases
       // below use it, and 60 goes one cell too far.
       out.Put(1, 1), out.Put(1, 1), out.PutGolomb(60, 1);
       return Signed(out);
     },
     "damaged: its ground runs past the grid"},
    {"ACellBeyondTheGrid",
     [] {
       BitWriter out = Header();
       out.Put(1, 1), out.Put(1, 1), out.PutGolomb(59, 1);
       // The ground is complete here. Then comes a cell of a valid kind whose distance of 60 leads
       // out of a grid with indexes 0 to 59.
       out.Put(3, 4), out.PutGolomb(60, 2);
       return Signed(out);
     },
     "damaged: a cell beyond the grid"},
    {"ACellOfNoKind",
     [] {
       BitWriter out = Header();
       out.Put(1, 1), out.Put(1, 1), out.PutGolomb(59, 1);
       // A kind has four bits, which leaves room for values with no meaning, such as this 12.
       out.Put(12, 4);
       return Signed(out);
     },
     "damaged: a cell of no kind"},
    {"ALineBreakInATutorial",
     [] {
       BitWriter out = Header();
       // The zero kind ends the list of cells, and the tutorial lines come next.
       out.Put(1, 1), out.Put(1, 1), out.PutGolomb(59, 1), out.Put(0, 4);
       // A hint of one byte: 31 in the five-bit field announces a raw byte of eight bits, which is
       // how a line break could get into the text.
       out.PutGolomb(1, 0), out.Put(31, 5), out.Put('\n', 8);
       return Signed(out);
     },
     "damaged: a control character in a tutorial line"},
    {"ATutorialLongerThanItCanBe",
     [] {
       BitWriter out = Header();
       out.Put(1, 1), out.Put(1, 1), out.PutGolomb(59, 1), out.Put(0, 4);
       // One byte more than 44 characters of four bytes. No text follows, so the length must be
       // refused before any of the hint is read.
       out.PutGolomb(kMaxTutorialLength * 4 + 1, 0);
       return Signed(out);
     },
     "damaged: a tutorial line longer"},
    {"GoingOnPastItsEnd",
     [] {
       BitWriter out = Header();
       out.Put(1, 1), out.Put(1, 1), out.PutGolomb(59, 1), out.Put(0, 4);
       // Two empty hints complete the level. Twelve further bits are two whole characters, more
       // than the padding that fills up the last one.
       out.PutGolomb(0, 0), out.PutGolomb(0, 0), out.Put(0, 12);
       return Signed(out);
     },
     "damaged: it goes on past its level's end"},
    {"AGroundOnlyLevelWithItsCheckRight",
     [] {
       // Each field is valid and the body ends where it should, but the grid is all ground, with
       // no runner and no cat, so the refusal comes from the level rules.
       BitWriter out = Header();
       out.Put(1, 1), out.Put(1, 1), out.PutGolomb(59, 1), out.Put(0, 4);
       out.PutGolomb(0, 0), out.PutGolomb(0, 0);
       return Signed(out);
     },
     "its level has errors: "},
    {"ALevelWithTwoRunners",
     [] {
       LevelDefinition level = Shipped(1);
       // The encoder writes the level down without judging it, so the second runner comes to light
       // only when the code is read.
       level.rows[3][2] = symbol::kRunnerRight;
       return EncodeLevelCode(level);
     },
     "its level has errors: "},
    {"ATutorialWithBlanksTheReaderTrims",
     [] {
       LevelDefinition level = Shipped(1);
       // The code carries the two blanks, but reading the level as text drops them, so what was
       // decoded and what was read differ.
       level.tutorial += "  ";
       return EncodeLevelCode(level);
     },
     "damaged: it does not read back as its own level"},
};

class DamagedLevelCode : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedLevelCode, IsRefusedWithWhatIsWrong) {
  LevelCodeResult decoded = DecodeLevelCode(GetParam().code());
  EXPECT_FALSE(decoded.level);
  // rfind with position 0 matches only at the start, so the message has to begin with these words
  // and may go on with details.
  EXPECT_EQ(decoded.error.rfind(GetParam().message, 0), 0u) << decoded.error;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedLevelCode, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the names in the table are written as one word.
                           return std::string(info.param.name);
                         });

}  // namespace level_code_test
