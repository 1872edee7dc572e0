// The closing screen's figures, from the saved progress it finds.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/progress/catalogues.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// The catalogue's size is known only once the game's content is there: the cases are told it.
struct FiguresCase {
  const char* name;
  std::function<std::vector<int>(int last)> unlocked;  // the saved list, in the wins' order
  int coins;
  std::function<int(int last)> levelsWon;
};

void PrintTo(const FiguresCase& c, std::ostream* os) { *os << c.name; }

std::vector<int> UpTo(int last) {
  std::vector<int> levels;
  for (int level = 1; level <= last; ++level) levels.push_back(level);
  return levels;
}

class ClosingScreenTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(ClosingScreenTest, ShowsTheCoinsAndTheLevelsWonTheLastOneWithThem) {
  const FiguresCase& c = GetParam();
  Harness h;
  const int last = game::Catalogues::Levels().LevelCount();
  h.Do("store AddCoins " + std::to_string(c.coins));
  for (int level : c.unlocked(last)) h.Do("store AddLevelUnlocked " + std::to_string(level));
  h.Do("scene Ending\nframes 1");
  EXPECT_EQ(h.Object("txtLevelsWon").GetComponent<Text>()->text,
            "Levels won: " + std::to_string(c.levelsWon(last)) + " of " + std::to_string(last));
  EXPECT_EQ(h.Object("txtCoinsTotal").GetComponent<Text>()->text,
            "Coins: " + std::to_string(c.coins));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, ClosingScreenTest,
    ::testing::Values(FiguresCase{"OnlyTheLast", [](int) { return std::vector<int>{}; }, 0,
                                  [](int) { return 1; }},
                      FiguresCase{"EveryLevel", [](int last) { return UpTo(last - 1); }, 4200,
                                  [](int last) { return last; }},
                      FiguresCase{"ALevelWonTwiceCountsOnce",
                                  [](int) {
                                    return std::vector<int>{1, 2, 1};
                                  },
                                  300, [](int) { return 3; }},
                      // The last unlocks nothing, so a save naming it or a level past it names no
                      // win of its own.
                      FiguresCase{"NumbersThatNameNoLevel",
                                  [](int last) {
                                    return std::vector<int>{0, -3, last, last + 5};
                                  },
                                  50, [](int) { return 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
