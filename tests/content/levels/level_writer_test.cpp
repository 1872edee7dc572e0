/*
 * Checks that a level turned into text by the writer means the same to the reader. Each shipped
 * level is loaded, written, parsed and written again, and both the fields and the two texts must
 * agree. Small inline levels, edited after parsing, then cover which clock keys are written, how
 * their numbers look, and a level the reader must refuse.
 */
#include "content/level_format/level_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "content/level_format/level_file.h"
#include "tests/support/shipped_levels.h"

using namespace content;

namespace {

// A failed parse is recorded with the text that caused it, and an empty level is returned, so the
// caller's later checks still run.
LevelDefinition Parsed(const std::string& text, const std::string& file = "written.txt") {
  LevelParseResult parsed = ParseLevel(text, file);
  EXPECT_TRUE(parsed.level) << parsed.ErrorText() << "\nin:\n" << text;
  return parsed.level.value_or(LevelDefinition{});
}

void ExpectSameLevel(const LevelDefinition& read, const LevelDefinition& original) {
  EXPECT_EQ(read.rows, original.rows);
  EXPECT_EQ(read.coins, original.coins);
  EXPECT_EQ(read.stock.box, original.stock.box);
  EXPECT_EQ(read.stock.steel, original.stock.steel);
  EXPECT_EQ(read.stock.bounce, original.stock.bounce);
  EXPECT_EQ(read.tutorial, original.tutorial);
  EXPECT_EQ(read.tutorialStep2, original.tutorialStep2);
  EXPECT_EQ(read.fadeAfter, original.fadeAfter);
  EXPECT_EQ(read.openAfter, original.openAfter);
  EXPECT_EQ(read.runner, original.runner);
  EXPECT_EQ(read.runnerFacesRight, original.runnerFacesRight);
  EXPECT_EQ(read.cat, original.cat);
  EXPECT_EQ(read.portals.size(), original.portals.size());
}

class ShippedLevelWritten : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelWritten, ReadsBackAsTheSameLevelAndWritesTheSameTextAgain) {
  // Level numbers start at 1 and the file list at 0, so level 1 is entry 0.
  const std::string file = ShippedLevelFiles()[GetParam() - 1];
  LevelParseResult original = LoadLevelFile(file);
  ASSERT_TRUE(original.level) << original.ErrorText();
  std::string written = WriteLevel(*original.level);
  LevelDefinition read = Parsed(written);
  ExpectSameLevel(read, *original.level);
  EXPECT_EQ(WriteLevel(read), written);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelWritten,
                         testing::ValuesIn(testsupport::ShippedLevelNumbers()));

TEST(LevelWriter, WritesTheClocksOnlyOfBlocksTheGridHasAndInTheirShortestForm) {
  LevelDefinition level =
      Parsed("coins: 3\nstock: steel 2\nfadeAfter: 2.5\ngrid:\n#......#\n#>.==.@#\n########\n");
  level.openAfter = 7;  // no gate in the grid: the reader would refuse the key
  std::string written = WriteLevel(level);
  EXPECT_NE(written.find("fadeAfter: 2.5\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("openAfter"), std::string::npos) << written;
  ExpectSameLevel(Parsed(written), Parsed(written));
  EXPECT_EQ(Parsed(written).fadeAfter, 2.5f);

  // Columns 3 and 4 held the only two fading blocks. With a gate and air in their place, fadeAfter
  // is still 2.5 in the level but must vanish from the text.
  level.rows[1][3] = '|';
  level.rows[1][4] = '.';
  // 0.1 has no exact binary float, so a longer decimal expansion would fail the text check below.
  level.openAfter = 0.1f;
  written = WriteLevel(level);
  EXPECT_NE(written.find("openAfter: 0.1\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("fadeAfter"), std::string::npos) << written;
  EXPECT_EQ(Parsed(written).openAfter, 0.1f);
}

TEST(LevelWriter, AStockWithNoTileIsWrittenSoTheReaderNamesThatProblem) {
  LevelDefinition level = Parsed("coins: 3\nstock: bounce 1\ngrid:\n#....#\n#>.@.#\n######\n");
  // Emptied only after parsing, since the reader refuses such a stock.
  level.stock = {};
  LevelParseResult read = ParseLevel(WriteLevel(level), "empty-stock.txt");
  ASSERT_FALSE(read.level);
  EXPECT_NE(read.ErrorText().find("the stock holds no tile"), std::string::npos)
      << read.ErrorText();
}

}  // namespace
