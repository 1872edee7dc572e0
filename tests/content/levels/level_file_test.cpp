#include "content/scenes/level_file.h"

#include <gtest/gtest.h>

#include <string>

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

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "no '" << from << "' in the good level";
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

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
  EXPECT_EQ(level.stock.steel, 0);
  EXPECT_EQ(level.stock.bounce, 2);
  EXPECT_EQ(level.coins, 100);
  EXPECT_EQ(level.tutorial, "Hello");
  EXPECT_EQ(level.At({0, 0}), '#');
  EXPECT_EQ(level.At({1, 3}), '.');
  EXPECT_EQ(level.At({-1, 0}), '.');  // outside the grid is air
}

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
  EXPECT_EQ(level.pads, (std::vector<Cell>{{5, 2}}));
  EXPECT_EQ(level.tutorialStep2, "b");
}

TEST(LevelFile, TwoPortalPairsAreKeptInLetterOrder) {
  std::string text = Replace(kGood, "#......#\n", "#.Bb...#\n");
  LevelParseResult parsed = ParseLevel(text, "t.txt");
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  ASSERT_EQ(parsed.level->portals.size(), 2u);
  EXPECT_EQ(parsed.level->portals[0].letter, 'A');
  EXPECT_EQ(parsed.level->portals[1].letter, 'B');
  EXPECT_EQ(parsed.level->portals[1].orange, (Cell{2, 3}));
}

struct BadCase {
  const char* name;
  std::string text;
  const char* expected;  // the start of one error line
};

std::vector<BadCase> BadCases() {
  const std::string g = kGood;
  std::string wide =
      "coins: 1\nstock: box 1\ngrid:\n#................#\n#>.@.............#\n"
      "##################\n";
  return {
      {"unknown symbol", Replace(g, "#>..@..#", "#>..@.%#"), "t.txt:9:7: unknown symbol '%'"},
      {"space", Replace(g, "#>..@..#", "#>.. @.#"), "t.txt:9:5: unknown symbol ' ' (a space"},
      {"ragged row", Replace(g, "#......#\n", "#......\n"),
       "t.txt:7:8: this row is 7 cells wide; the other rows are 8"},
      {"long row", Replace(g, "#>..@..#", "#>..@..##"), "t.txt:9:9: this row is 9 cells wide"},
      {"no runner", Replace(g, "#>..@..#", "#...@..#"), "t.txt:6: the grid has no runner"},
      {"two runners", Replace(g, "#.A..a.#", "#.A..a<#"),
       "t.txt:8:7: a second runner ('>' or '<'); the first is at line 9, column 2"},
      {"no cat", Replace(g, "#>..@..#", "#>.....#"), "t.txt:6: the grid has no cat"},
      {"two cats", Replace(g, "#>..@..#", "#>..@@.#"), "t.txt:9:6: a second cat"},
      {"runner in the air", Replace(Replace(g, "#.A..a.#", "#>A..a.#"), "#>..@..#", "#...@..#"),
       "t.txt:8:2: the runner must stand on ground"},
      {"runner's head in a wall", Replace(g, "#.A..a.#", "##A..a.#"),
       "t.txt:9:2: the runner is two cells tall"},
      {"cat in the air", Replace(Replace(g, "#.A..a.#", "#.A.@a.#"), "#>..@..#", "#>.....#"),
       "t.txt:8:5: the cat must stand on ground"},
      {"unpaired orange", Replace(g, "#.A..a.#", "#.A....#"),
       "t.txt:8:3: portal 'A' has no blue partner 'a'"},
      {"unpaired blue", Replace(g, "#.A..a.#", "#....a.#"),
       "t.txt:8:6: portal 'a' has no orange partner 'A'"},
      {"second portal of a letter", Replace(g, "#.A..a.#", "#.A..aA#"),
       "t.txt:8:7: a second portal 'A'; the first is at line 8, column 3"},
      {"three pairs", Replace(g, "#......#\n", "#BbCc..#\n"),
       "t.txt:7:4: a level has at most 2 portal pairs"},
      {"unknown tile", Replace(g, "stock: box 1, bounce 2", "stock: box 1, wood 2"),
       "t.txt:3:15: unknown tile 'wood'"},
      {"stock not a number", Replace(g, "stock: box 1, bounce 2", "stock: box x"),
       "t.txt:3:12: the stock of 'box' must be a whole number from 0 to 9"},
      {"stock with no count", Replace(g, "stock: box 1, bounce 2", "stock: box"),
       "t.txt:3:11: the stock of 'box'"},
      {"stock too large", Replace(g, "stock: box 1, bounce 2", "stock: box 12"),
       "t.txt:3:12: the stock of 'box'"},
      {"stock twice", Replace(g, "stock: box 1, bounce 2", "stock: box 1, box 2"),
       "t.txt:3:15: 'box' is in the stock twice"},
      {"empty stock", Replace(g, "stock: box 1, bounce 2", "stock: box 0, steel 0"),
       "t.txt:3:8: the stock holds no tile"},
      {"coins not a number", Replace(g, "coins: 100", "coins: lots"),
       "t.txt:2:8: coins must be a whole number from 1 to 100000, not 'lots'"},
      {"no coins", Replace(g, "coins: 100", "coins: 0"), "t.txt:2:8: coins must be"},
      {"negative coins", Replace(g, "coins: 100", "coins: -5"), "t.txt:2:8: coins must be"},
      {"unknown key", Replace(g, "coins: 100", "coins: 100\nspeed: 3"),
       "t.txt:3:1: unknown key 'speed'"},
      {"key twice", Replace(g, "coins: 100", "coins: 100\n  coins: 5"),
       "t.txt:3:3: 'coins' is given twice (first on line 2)"},
      {"key with no value", Replace(g, "tutorial: Hello", "tutorial:"),
       "t.txt:4:10: 'tutorial' has no value"},
      {"missing coins", Replace(g, "coins: 100\n", ""), "t.txt: no 'coins:' line"},
      {"missing stock", Replace(g, "stock: box 1, bounce 2\n", ""), "t.txt: no 'stock:' line"},
      {"missing grid", g.substr(0, g.find("grid:")), "t.txt: no 'grid:' line"},
      {"grid with no rows", g.substr(0, g.find("grid:") + 6), "t.txt:6:1: the grid has no rows"},
      {"text on the grid line", Replace(g, "grid:", "grid: big"),
       "t.txt:6:7: the grid starts on the next line"},
      {"not a key", Replace(g, "coins: 100", "coins 100"),
       "t.txt:2:1: expected 'key: value' or 'grid:'"},
      {"blank line in the grid", Replace(g, "#.A..a.#\n", "#.A..a.#\n\n"),
       "t.txt:9:1: a blank line inside the grid"},
      {"grid too wide", wide, "t.txt:3:1: the grid is 18 cells wide; a level is 4 to 16"},
      {"tutorial too long", Replace(g, "Hello", std::string(50, 'x')),
       "t.txt:4:55: a tutorial hint is at most 44 characters"},
      {"second step without a first", Replace(g, "tutorial: Hello", "tutorialStep2: Hello"),
       "t.txt:4:1: 'tutorialStep2' needs a 'tutorial'"},
  };
}

class BadLevelTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLevelTest, IsRefusedWithFileLineAndColumn) {
  const BadCase& c = GetParam();
  LevelParseResult parsed = ParseLevel(c.text, "t.txt");
  EXPECT_FALSE(parsed.level);
  ASSERT_FALSE(parsed.errors.empty());
  bool found = false;
  for (const LevelError& error : parsed.errors) {
    EXPECT_EQ(error.file, "t.txt");
    found = found || error.ToString().starts_with(c.expected);
  }
  EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << parsed.ErrorText();
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLevelTest, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(LevelFile, EveryProblemIsReportedNotOnlyTheFirst) {
  std::string text = Replace(Replace(kGood, "coins: 100", "coins: x"), "#>..@..#", "#>..@.%#");
  LevelParseResult parsed = ParseLevel(text, "t.txt");
  EXPECT_EQ(parsed.errors.size(), 2u) << parsed.ErrorText();
}

TEST(LevelFile, AFloodOfErrorsIsCutShort) {
  std::string text = "coins: 1\nstock: box 1\ngrid:\n";
  for (int i = 0; i < 10; ++i) text += "%%%%%%%%\n";
  LevelParseResult parsed = ParseLevel(text, "t.txt");
  EXPECT_LE(parsed.errors.size(), 21u);
  EXPECT_NE(parsed.ErrorText().find("too many errors"), std::string::npos);
}

TEST(LevelFile, AMissingFileIsAnErrorNamingIt) {
  LevelParseResult parsed = LoadLevelFile("/no/such/level.txt");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0].ToString(), "/no/such/level.txt: cannot open the level file");
}

TEST(LevelFile, TheShippedLevelsAreFoundInPlayOrder) {
  std::vector<std::string> files = ShippedLevelFiles();
  ASSERT_GE(files.size(), 5u);
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_TRUE(files[i].ends_with("/levels/level" + std::to_string(i + 1) + ".txt")) << files[i];
  }
}

}  // namespace
