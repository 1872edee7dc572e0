/*
 * Feeds level text to the parser and level files to the loader, and compares the level or the
 * errors that come back. The cases vary one small good text by replacing a piece of it, so each
 * bad text differs from a valid level in little more than the fault it is named for. Errors are
 * compared by their start, which holds the file, line and column, and the wording after it. The
 * tests on disk cover what can go wrong before there is any text to parse: a missing file, a
 * folder, a special file, or one that is too large.
 */
#include "content/level_format/level_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "tests/support/text.h"
#include "tests/support/web_skip.h"

using namespace content;

namespace {

// Line numbers below count from this text's first line.
constexpr const char* kGood =
    "// a small level\n"        // 1
    "coins: 100\n"              // 2
    "stock: box 1, bounce 2\n"  // 3
    "tutorial: Hello\n"         // 4
    "\n"                        // 5
    "grid:\n"                   // 6
    "#......#\n"                // 7
    "#.A..a.#\n"                // 8
    "#>..@..#\n"                // 9
    "########\n";               // 10

using testsupport::ReplaceFirst;

TEST(LevelFile, AGoodFileGivesEveryPartWithRowZeroAtTheBottom) {
  LevelParseResult parsed = ParseLevel(kGood, "t.txt");
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  const LevelDefinition& level = *parsed.level;
  EXPECT_EQ(level.width, 8);
  EXPECT_EQ(level.height, 4);
  EXPECT_EQ(level.runner, (Cell{1, 1}));
  EXPECT_TRUE(level.runnerFacesRight);
  EXPECT_EQ(level.cat, (Cell{4, 1}));
  ASSERT_EQ(level.portals.size(), 1u);
  EXPECT_EQ(level.portals[0].orange, (Cell{2, 2}));
  EXPECT_EQ(level.portals[0].blue, (Cell{5, 2}));
  EXPECT_EQ(level.stock.box, 1);
  // A tile that the stock line does not name has a count of 0.
  EXPECT_EQ(level.stock.steel, 0);
  EXPECT_EQ(level.stock.bounce, 2);
  EXPECT_EQ(level.coins, 100);
  EXPECT_EQ(level.tutorial, "Hello");
  EXPECT_EQ(level.At({0, 0}), '#');
  EXPECT_EQ(level.At({1, 3}), '.');
  EXPECT_EQ(level.At({-1, 0}), '.');  // outside the grid is air
}

// The CR must not stay at the end of a value or a row: the hint would then be "b" with a CR after
// it, and each row would be one cell too wide.
TEST(LevelFile, WindowsLineEndingsAndEveryFixtureSymbolRead) {
  std::string text =
      "coins: 5\r\nstock: steel 3\r\ntutorial: a\r\ntutorialStep2: b\r\ngrid:\r\n"
      "#...._.#\r\n#<^*!.@#\r\n########\r\n";
  LevelParseResult parsed = ParseLevel(text, "crlf.txt");
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  const LevelDefinition& level = *parsed.level;
  EXPECT_FALSE(level.runnerFacesRight);
  EXPECT_EQ(level.spikes, (std::vector<Cell>{{2, 1}}));
  EXPECT_EQ(level.saws, (std::vector<Cell>{{3, 1}}));
  EXPECT_EQ(level.electrics, (std::vector<Cell>{{4, 1}}));
  // The pad is the '_' in the upper row, column 5 and row 2, so a pad may stand in the air, unlike
  // the runner and the cat.
  EXPECT_EQ(level.pads, (std::vector<Cell>{{5, 2}}));
  EXPECT_EQ(level.tutorialStep2, "b");
}

TEST(LevelFile, TwoPortalPairsAreKeptInLetterOrder) {
  // The new pair is in the top row, so its letters come before those of A in the text. The list
  // must still begin with A.
  std::string text = ReplaceFirst(kGood, "#......#\n", "#.Bb...#\n");
  LevelParseResult parsed = ParseLevel(text, "t.txt");
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  ASSERT_EQ(parsed.level->portals.size(), 2u);
  EXPECT_EQ(parsed.level->portals[0].letter, 'A');
  EXPECT_EQ(parsed.level->portals[1].letter, 'B');
  EXPECT_EQ(parsed.level->portals[1].orange, (Cell{2, 3}));
}

// One way to spoil a level. The name is also used for the test, so two names must still differ
// once their blanks and signs are replaced by underscores.
struct BadCase {
  const char* name;
  std::string text;
  const char* expected;  // the start of one error line
};

std::vector<BadCase> BadCases() {
  const std::string g = kGood;
  // Each row has two walls around 16 cells, 18 in all, two more than the widest level.
  std::string wide =
      "coins: 1\nstock: box 1\ngrid:\n#................#\n#>.@.............#\n"
      "##################\n";
  return {
      {"unknown symbol", ReplaceFirst(g, "#>..@..#", "#>..@.%#"), "t.txt:9:7: unknown symbol '%'"},
      {"space", ReplaceFirst(g, "#>..@..#", "#>.. @.#"), "t.txt:9:5: unknown symbol ' ' (a space"},
      {"ragged row", ReplaceFirst(g, "#......#\n", "#......\n"),
       "t.txt:7:8: this row is 7 cells wide; the other rows are 8"},
      {"long row", ReplaceFirst(g, "#>..@..#", "#>..@..##"), "t.txt:9:9: this row is 9 cells wide"},
      {"no runner", ReplaceFirst(g, "#>..@..#", "#...@..#"), "t.txt:6: the grid has no runner"},
      {"two runners", ReplaceFirst(g, "#.A..a.#", "#.A..a<#"),
       "t.txt:8:7: a second runner ('>' or '<'); the first is at line 9, column 2"},
      {"no cat", ReplaceFirst(g, "#>..@..#", "#>.....#"), "t.txt:6: the grid has no cat"},
      {"two cats", ReplaceFirst(g, "#>..@..#", "#>..@@.#"), "t.txt:9:6: a second cat"},
      {"runner in the air",
       ReplaceFirst(ReplaceFirst(g, "#.A..a.#", "#>A..a.#"), "#>..@..#", "#...@..#"),
       "t.txt:8:2: the runner must stand on ground"},
      {"runner's head in a wall", ReplaceFirst(g, "#.A..a.#", "##A..a.#"),
       "t.txt:9:2: the runner is two cells tall"},
      {"cat in the air",
       ReplaceFirst(ReplaceFirst(g, "#.A..a.#", "#.A.@a.#"), "#>..@..#", "#>.....#"),
       "t.txt:8:5: the cat must stand on ground"},
      {"unpaired orange", ReplaceFirst(g, "#.A..a.#", "#.A....#"),
       "t.txt:8:3: portal 'A' has no blue partner 'a'"},
      {"unpaired blue", ReplaceFirst(g, "#.A..a.#", "#....a.#"),
       "t.txt:8:6: portal 'a' has no orange partner 'A'"},
      {"second portal of a letter", ReplaceFirst(g, "#.A..a.#", "#.A..aA#"),
       "t.txt:8:7: a second portal 'A'; the first is at line 8, column 3"},
      {"three pairs", ReplaceFirst(g, "#......#\n", "#BbCc..#\n"),
       "t.txt:7:4: a level has at most 2 portal pairs"},
      {"unknown tile", ReplaceFirst(g, "stock: box 1, bounce 2", "stock: box 1, wood 2"),
       "t.txt:3:15: unknown tile 'wood'"},
      {"stock not a number", ReplaceFirst(g, "stock: box 1, bounce 2", "stock: box x"),
       "t.txt:3:12: the stock of 'box' must be a whole number from 0 to 9"},
      {"stock with no count", ReplaceFirst(g, "stock: box 1, bounce 2", "stock: box"),
       "t.txt:3:11: the stock of 'box'"},
      {"stock too large", ReplaceFirst(g, "stock: box 1, bounce 2", "stock: box 12"),
       "t.txt:3:12: the stock of 'box'"},
      {"stock twice", ReplaceFirst(g, "stock: box 1, bounce 2", "stock: box 1, box 2"),
       "t.txt:3:15: 'box' is in the stock twice"},
      {"empty stock", ReplaceFirst(g, "stock: box 1, bounce 2", "stock: box 0, steel 0"),
       "t.txt:3:8: the stock holds no tile"},
      {"coins not a number", ReplaceFirst(g, "coins: 100", "coins: lots"),
       "t.txt:2:8: coins must be a whole number from 1 to 100000, not 'lots'"},
      {"no coins", ReplaceFirst(g, "coins: 100", "coins: 0"), "t.txt:2:8: coins must be"},
      {"negative coins", ReplaceFirst(g, "coins: 100", "coins: -5"), "t.txt:2:8: coins must be"},
      {"unknown key", ReplaceFirst(g, "coins: 100", "coins: 100\nspeed: 3"),
       "t.txt:3:1: unknown key 'speed'"},
      {"key twice", ReplaceFirst(g, "coins: 100", "coins: 100\n  coins: 5"),
       "t.txt:3:3: 'coins' is given twice (first on line 2)"},
      {"key with no value", ReplaceFirst(g, "tutorial: Hello", "tutorial:"),
       "t.txt:4:10: 'tutorial' has no value"},
      {"missing coins", ReplaceFirst(g, "coins: 100\n", ""), "t.txt: no 'coins:' line"},
      {"missing stock", ReplaceFirst(g, "stock: box 1, bounce 2\n", ""), "t.txt: no 'stock:' line"},
      {"missing grid", g.substr(0, g.find("grid:")), "t.txt: no 'grid:' line"},
      {"grid with no rows", g.substr(0, g.find("grid:") + 6), "t.txt:6:1: the grid has no rows"},
      {"text on the grid line", ReplaceFirst(g, "grid:", "grid: big"),
       "t.txt:6:7: the grid starts on the next line"},
      {"not a key", ReplaceFirst(g, "coins: 100", "coins 100"),
       "t.txt:2:1: expected 'key: value' or 'grid:'"},
      {"blank line in the grid", ReplaceFirst(g, "#.A..a.#\n", "#.A..a.#\n\n"),
       "t.txt:9:1: a blank line inside the grid"},
      {"grid too wide", wide, "t.txt:3:1: the grid is 18 cells wide; a level is 4 to 16"},
      {"tutorial too long", ReplaceFirst(g, "Hello", std::string(50, 'x')),
       "t.txt:4:55: a tutorial hint is at most 44 characters"},
      {"second step without a first", ReplaceFirst(g, "tutorial: Hello", "tutorialStep2: Hello"),
       "t.txt:4:1: 'tutorialStep2' needs a 'tutorial'"},
      // Text that is not clean UTF-8 is refused where it goes wrong, before it is read.
      {"bell in a tutorial", ReplaceFirst(g, "Hello", "Hel\alo"),
       "t.txt:4:14: a control character (U+0007) has no place in a level"},
      {"escape in a key", ReplaceFirst(g, "coins: 100", "co\x1b[2Jins: 100"),
       "t.txt:2:3: a control character (U+001B)"},
      {"NUL in the grid", ReplaceFirst(g, "#>..@..#", std::string("#>..@.") + '\0' + "#"),
       "t.txt:9:7: a control character (U+0000)"},
      {"delete", ReplaceFirst(g, "Hello", "Hello\x7f"), "t.txt:4:16: a control character (U+007F)"},
      {"C1 control",
       ReplaceFirst(g, "Hello",
                    "H\xc2\x85"
                    "ello"),
       "t.txt:4:12: a control character (U+0085)"},
      {"vertical tab", ReplaceFirst(g, "coins: 100", "coins:\v100"),
       "t.txt:2:7: a control character (U+000B)"},
      {"stray byte", ReplaceFirst(g, "Hello", "H\xffllo"),
       "t.txt:4:12: not UTF-8 text (byte 0xFF)"},
      {"Latin-1 text", ReplaceFirst(g, "Hello", "Caf\xe9!"),
       "t.txt:4:14: not UTF-8 text (byte 0xE9)"},
      {"overlong slash", ReplaceFirst(g, "Hello", "\xc0\xafHello"),
       "t.txt:4:11: not UTF-8 text (byte 0xC0)"},
      {"surrogate", ReplaceFirst(g, "Hello", "\xed\xa0\x80"),
       "t.txt:4:11: not UTF-8 text (byte 0xED)"},
      {"past U+10FFFF", ReplaceFirst(g, "Hello", "\xf4\x90\x80\x80"), "t.txt:4:11: not UTF-8 text"},
      {"cut-off sequence", ReplaceFirst(g, "Hello", "Hello\xe2\x82"),
       "t.txt:4:16: not UTF-8 text (byte 0xE2)"},
      {"bad byte after wide characters", ReplaceFirst(g, "Hello", "h\xc3\xa9\xc3\xa9\x80"),
       "t.txt:4:14: not UTF-8 text (byte 0x80)"},
      // Columns and lengths count characters.
      {"45 wide characters",
       ReplaceFirst(g, "Hello",
                    [] {
                      std::string text;
                      // 45 characters of two bytes are 90 bytes, yet the expected column is again
                      // 10 + 45 = 55, so neither limit nor column may count bytes.
                      for (int i = 0; i < 45; ++i) text += "\xc3\xa9";
                      return text;
                    }()),
       "t.txt:4:55: a tutorial hint is at most 44 characters"},
      {"a wide grid character is one cell", ReplaceFirst(g, "#>..@..#", "#>..@.\xc3\xa9#"),
       "t.txt:9:7: unknown symbol '\xc3\xa9'"},
      {"a cell after a wide character", ReplaceFirst(g, "#>..@..#", "#>\xe2\x82\xac.@.%#"),
       "t.txt:9:7: unknown symbol '%'"},
      {"a ragged row with a wide character", ReplaceFirst(g, "#......#\n", "#\xc3\xa9....\n"),
       "t.txt:7:7: this row is 6 cells wide; the other rows are 8"},
      {"a stock item after a wide character",
       ReplaceFirst(g, "stock: box 1, bounce 2", "stock: b\xc3\xb3x 1, wood 2"),
       "t.txt:3:15: unknown tile 'wood'"},
      // Line ends: a lone CR ends a line as LF and CRLF do.
      {"CR-only line ends count lines",
       [] {
         std::string text = ReplaceFirst(kGood, "coins: 100", "coins: many");
         for (char& c : text) {
           if (c == '\n') c = '\r';
         }
         return text;
       }(),
       "t.txt:2:8: coins must be a whole number from 1 to 100000, not 'many'"},
      {"a byte-order mark is not part of line 1",
       "\xef\xbb\xbf" + ReplaceFirst(g, "// a small level", "level 1"),
       "t.txt:1:1: expected 'key: value' or 'grid:'"},
      // What a message echoes is cut short.
      {"a very long unknown key",
       ReplaceFirst(g, "coins: 100", "coins: 100\n" + std::string(500, 'k') + ": 1"),
       "t.txt:3:1: unknown key 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk…' (the keys"},
  };
}

class BadLevelTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLevelTest, IsRefusedWithFileLineAndColumn) {
  const BadCase& c = GetParam();
  // The name given here is where the "t.txt" at the start of each expected message comes from.
  LevelParseResult parsed = ParseLevel(c.text, "t.txt");
  EXPECT_FALSE(parsed.level);
  ASSERT_FALSE(parsed.errors.empty());
  bool found = false;
  // One fault may bring others with it, so it is enough that some error starts as expected, though
  // each of them must name the file.
  for (const LevelError& error : parsed.errors) {
    EXPECT_EQ(error.file, "t.txt");
    found = found || error.ToString().starts_with(c.expected);
  }
  EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << parsed.ErrorText();
  // Whatever the file holds, a message never carries a control byte to a terminal or a log.
  for (char ch : parsed.ErrorText()) {
    // The cast matters where char is signed: the bytes of a character such as 'é' would be
    // negative there and fail the comparison. The line break is allowed because it separates the
    // errors.
    EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << parsed.ErrorText();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLevelTest, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Names given to GoogleTest may hold only letters, digits and
                           // underscores, so "runner's head in a wall" becomes
                           // "runner_s_head_in_a_wall".
                           for (char& ch : name) {
                             // isalnum is undefined for negative values other than EOF, hence the
                             // cast.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The good text as saved in another way, with a name made only of letters for use as the test's
// name.
struct GoodVariant {
  const char* name;
  std::string text;
};

class GoodVariantTest : public ::testing::TestWithParam<GoodVariant> {};

// The same level however an editor saved it.
TEST_P(GoodVariantTest, ReadsAsTheSameLevel) {
  // The unchanged text is parsed as well, so the expected values follow kGood if it is edited.
  LevelParseResult plain = ParseLevel(kGood, "t.txt");
  LevelParseResult parsed = ParseLevel(GetParam().text, "t.txt");
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  // Equal rows show that no mark or CR got into a cell and that the last row is read even with no
  // line end after it.
  EXPECT_EQ(parsed.level->rows, plain.level->rows);
  EXPECT_EQ(parsed.level->runner, plain.level->runner);
  EXPECT_EQ(parsed.level->coins, plain.level->coins);
}

std::string WithLineEnds(std::string text, const std::string& end) {
  std::string out;
  // Puts the given end in place of each LF and copies all other characters, so the text keeps its
  // number of lines.
  for (char c : text) out += c == '\n' ? end : std::string(1, c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Editors, GoodVariantTest,
    ::testing::Values(GoodVariant{"ByteOrderMark", "\xef\xbb\xbf" + std::string(kGood)},
                      GoodVariant{"CrOnly", WithLineEnds(kGood, "\r")},
                      GoodVariant{"CrLf", WithLineEnds(kGood, "\r\n")},
                      GoodVariant{"MarkAndCrOnly", "\xef\xbb\xbf" + WithLineEnds(kGood, "\r")},
                      GoodVariant{"NoLastLineEnd",
                                  std::string(kGood).substr(0, std::string(kGood).size() - 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The hint has 44 × 3 = 132 bytes and is just within the limit, since the limit counts characters.
// One more would be refused, as the bad cases show.
TEST(LevelFile, ATutorialOf44WideCharactersFitsAndIsKeptAsWritten) {
  std::string hint;
  for (int i = 0; i < 44; ++i) hint += "\xe2\x86\x92";  // an arrow, three bytes
  LevelParseResult parsed = ParseLevel(ReplaceFirst(kGood, "Hello", hint), "t.txt");
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  EXPECT_EQ(parsed.level->tutorial, hint);
}

TEST(LevelFile, AWideGridCharacterIsTheOnlyErrorOfItsRow) {
  // The 'é' takes two bytes but stands for one cell, so the row is still 8 wide. Counted in bytes
  // it would be 9, and an error about the width would come on top of the unknown symbol.
  LevelParseResult parsed = ParseLevel(ReplaceFirst(kGood, "#>..@..#", "#>..@.\xc3\xa9#"), "t.txt");
  ASSERT_EQ(parsed.errors.size(), 1u) << parsed.ErrorText();
}

TEST(LevelFile, AFileNameIsShownWithoutItsControlBytes) {
  // The name holds an escape byte and a byte that is not UTF-8. Both must come out as readable \x
  // text, while the printable characters around them, "[31m" included, stay as they are.
  LevelError error{"lev\x1b[31mel\xff.txt", 2, 3, "a message"};
  EXPECT_EQ(error.ToString(), "lev\\x1b[31mel\\xff.txt:2:3: a message");
}

TEST(LevelFile, EveryProblemIsReportedNotOnlyTheFirst) {
  std::string text =
      ReplaceFirst(ReplaceFirst(kGood, "coins: 100", "coins: x"), "#>..@..#", "#>..@.%#");
  LevelParseResult parsed = ParseLevel(text, "t.txt");
  EXPECT_EQ(parsed.errors.size(), 2u) << parsed.ErrorText();
}

TEST(LevelFile, AFloodOfErrorsIsCutShort) {
  std::string text = "coins: 1\nstock: box 1\ngrid:\n";
  // Ten rows of eight unknown symbols make 80 faults, far more than the 21 entries that may be
  // reported.
  for (int i = 0; i < 10; ++i) text += "%%%%%%%%\n";
  LevelParseResult parsed = ParseLevel(text, "t.txt");
  EXPECT_LE(parsed.errors.size(), 21u);
  EXPECT_NE(parsed.ErrorText().find("too many errors"), std::string::npos);
}

TEST(LevelFile, AMissingFileIsAnErrorNamingIt) {
  LevelParseResult parsed = LoadLevelFile("/no/such/level.txt");
  ASSERT_EQ(parsed.errors.size(), 1u);
  // There is no line to point at, so the text of the error goes straight from the name to the
  // message.
  EXPECT_EQ(parsed.errors[0].ToString(), "/no/such/level.txt: cannot open the level file");
}

// Files that are not level files: each is refused with its reason, without hanging and without
// reading more than a level's worth.
class LevelFileOnDiskTest : public ::testing::Test {
 protected:
  // Removes the folder with all that the test put into it, including the FIFO and the very large
  // file.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Path(const char* name) const { return dir + "/" + name; }
  // Gives only the errors, each ended by a line break, which is why the expected texts below end
  // in one. A file that loads well gives an empty string.
  std::string Load(const std::string& path) { return LoadLevelFile(path).ErrorText(); }
  // Runs for each test, as each has its own fixture, so file names can be used again without a
  // clash.
  std::string dir = engine::Files::MakeTemporaryFolder("pawpath-levels");
};

TEST_F(LevelFileOnDiskTest, AFolderCannotBeRead) {
  EXPECT_EQ(Load(dir), dir + ": cannot read the level file: it is a folder, not a file\n");
}

TEST_F(LevelFileOnDiskTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  // Comes before mkfifo, so the test ends here where special files cannot be made.
  PAWPATH_SKIP_ON_WEB(websupport::kNoSpecialFiles);
  ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
  // Opening a FIFO to read normally waits until someone opens it to write, and nobody does here. A
  // loader that simply opened the path would hang the test rather than fail it.
  EXPECT_EQ(Load(Path("pipe.txt")),
            Path("pipe.txt") + ": cannot read the level file: it is a FIFO, not a file\n");
}

TEST_F(LevelFileOnDiskTest, ADeviceIsRefused) {
  // This device never comes to an end, so reading it to the last byte would not finish.
  EXPECT_EQ(Load("/dev/zero"),
            "/dev/zero: cannot read the level file: it is a device, not a file\n");
}

TEST_F(LevelFileOnDiskTest, ALevelUpToTheLimitIsReadAndALargerOneIsAnError) {
  std::string level = kGood;
  // The "// " and the line break are the 4 characters taken off, so padding and level together
  // have exactly the largest size. As a comment, the padding adds nothing to the level.
  std::string padding = "// " + std::string(kMaxLevelFileBytes - level.size() - 4, '-') + "\n";
  // Binary mode keeps the line ends as they are; a changed one would alter the size that this test
  // depends on.
  std::ofstream(Path("full.txt"), std::ios::binary) << padding << level;
  ASSERT_EQ(std::filesystem::file_size(Path("full.txt")), kMaxLevelFileBytes);
  LevelParseResult full = LoadLevelFile(Path("full.txt"));
  EXPECT_TRUE(full.level) << full.ErrorText();

  // One more slash makes the file one byte too large and still leaves the first line a comment, so
  // only the size can be the reason for the refusal.
  std::ofstream(Path("over.txt"), std::ios::binary) << "/" << padding << level;
  EXPECT_EQ(Load(Path("over.txt")),
            Path("over.txt") + ": the level file is larger than 64 KiB: a level is a small text\n");
}

TEST_F(LevelFileOnDiskTest, AHugeSparseFileIsRefusedByItsSize) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoSpecialFiles);
  { std::ofstream(Path("huge.txt")) << "coins: 1\n"; }
  // The shift is done in a 64-bit type, as 36 places are too many for an int of 32 bits. The file
  // grows without data being written, where the file system supports holes.
  std::filesystem::resize_file(Path("huge.txt"), std::uintmax_t{1} << 36);  // 64 GiB, all holes
  EXPECT_NE(Load(Path("huge.txt")).find("larger than 64 KiB"), std::string::npos);
}

TEST(LevelFile, TheShippedLevelsAreFoundInPlayOrder) {
  std::vector<std::string> files = ShippedLevelFiles();
  // Keeps the loop from passing on a list that is empty or too short.
  ASSERT_GE(files.size(), 5u);
  for (size_t i = 0; i < files.size(); ++i) {
    // The index plus one must be the number in the name, which the other tests rely on when they
    // look up level n at n - 1. Sorting by name alone would break this from ten levels on, with
    // level10 before level2.
    EXPECT_TRUE(files[i].ends_with("/levels/level" + std::to_string(i + 1) + ".txt")) << files[i];
  }
}

}  // namespace
