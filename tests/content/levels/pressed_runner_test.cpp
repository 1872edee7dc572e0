// Placements that once left the runner walking in place for ever, pressed against a bounce pad
// it could not jump onto (a ceiling, or a box, right above it) and that its wall probe looks
// through. It must turn there as at a wall, and the checker, which replays runs through the same
// game code, must see the very run a player sees.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "content/level_format/level_file.h"
#include "game/level/player_anim_controller.h"
#include "platform/services.h"
#include "tests/support/harness.h"
#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/loop_watch.h"
#include "tools/levelcheck/placement.h"

using namespace engine;
using levelcheck::Placement;
using levelcheck::TileKind;

namespace {

struct PressedCase {
  const char* name;
  int level;
  Placement tiles;
  int padColumn;  // the pad the runner walks into, facing right
};

const PressedCase kPressedCases[] = {
    {"level28_pad_under_the_ledge", 28, {{TileKind::Box, {2, 1}}, {TileKind::Bounce, {4, 1}}}, 4},
    {"level10_box_over_the_stage_pad", 10, {{TileKind::Box, {6, 3}}}, 6},
};

constexpr int kPressedMaxSteps = 60 * 50;  // a minute of physics steps

levelcheck::RunnerSample PressedSample(const game::PlayerAnimController& runner) {
  return {runner.transform().position().xy(), runner.moveForward,
          runner.rb ? runner.rb->velocity().y : 0.0f};
}

class PressedRunnerTest : public ::testing::TestWithParam<PressedCase> {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  void SetUp() override { Debug::SetTerminalEnabled(false); }
};

TEST_P(PressedRunnerTest, TurnsAwayFromAPadItCannotClimbAndTheCheckerSeesTheSameRun) {
  const PressedCase& c = GetParam();
  bool turnedAtThePad = false;
  int gameSteps = -1;  // the physics step at which the run is seen to repeat itself
  {
    testsupport::Harness h;
    h.Do("scene " + std::to_string(c.level) + "\nframes 5");
    for (const levelcheck::Tile& tile : c.tiles) {
      std::ostringstream at;
      at << tile.cell.column + 0.5f << " " << tile.cell.row + 0.5f;
      h.Do("move " + at.str() + "\nframes 1\nclick " +
           std::string(levelcheck::ButtonOf(tile.kind)) + "\nframes 1\npress " + at.str() +
           "\nframes 1\nrelease\nframes 1");
    }
    h.Do("click btnPlay");
    auto& runner = h.Find<game::PlayerAnimController>();
    levelcheck::LoopWatch loops;
    loops.Start(PressedSample(runner));
    for (int step = 1; step <= kPressedMaxSteps; ++step) {
      bool facedThePad = runner.moveForward;
      h.Do("frames 1 0.02");  // exactly one physics step
      ASSERT_FALSE(runner.isWin || runner.isDie) << "the run ended at step " << step;
      if (facedThePad && !runner.moveForward &&
          runner.transform().position().x > static_cast<float>(c.padColumn - 1)) {
        turnedAtThePad = true;
      }
      if (loops.Repeats(PressedSample(runner))) {
        gameSteps = step;
        break;
      }
    }
  }
  EXPECT_TRUE(turnedAtThePad) << "the runner walks in place against the pad";
  ASSERT_GT(gameSteps, 0) << "the run never repeated itself";

  content::LevelParseResult parsed =
      content::LoadLevelFile(content::ShippedLevelFiles().at(c.level - 1));
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  levelcheck::LevelRun run(*parsed.level, c.level);
  levelcheck::RunResult checked = run.Run(c.tiles);
  EXPECT_EQ(checked.outcome, levelcheck::Outcome::Looped)
      << levelcheck::OutcomeName(checked.outcome) << " " << checked.cause;
  EXPECT_EQ(std::lround(checked.seconds / Time::kFixedDeltaTime), gameSteps)
      << "the checker's run parts from the game's";
}

INSTANTIATE_TEST_SUITE_P(Placements, PressedRunnerTest, ::testing::ValuesIn(kPressedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
