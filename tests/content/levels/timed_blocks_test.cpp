// Ledges that fade away and gates that open, from the level file to the stage and through a run.

#include <gtest/gtest.h>

#include "content/level_format/level_file.h"
#include "game/level/auto_destroy.h"
#include "game/level/destroy_game_object.h"
#include "game/level/player_anim_controller.h"
#include "game/level/switch_on_at_play.h"
#include "platform/services.h"
#include "tests/content/levels/level_scene.h"
#include "tests/support/text.h"
#include "tools/levelcheck/level_run.h"

using namespace engine;
using content::Cell;
using content::LevelParseResult;
using content::ParseLevel;
using testsupport::Harness;

namespace {

// A bridge of three fading cells over an open pit, between the runner and the cat. Lines count
// from 1 at "coins".
constexpr const char* kBridge =
    "coins: 1\n"       // 1
    "stock: box 1\n"   // 2
    "fadeAfter: 1\n"   // 3
    "grid:\n"          // 4
    "#..........#\n"   // 5
    "#.>......@.#\n"   // 6
    "#####===####\n"   // 7
    "#####...####\n";  // 8

// A gate of two cells in front of the cat: the runner goes to and fro until it opens.
constexpr const char* kGate =
    "coins: 1\n"
    "stock: box 1\n"
    "openAfter: 8\n"
    "grid:\n"
    "#........#\n"
    "#.....|..#\n"
    "#.>...|.@#\n"
    "##########\n";

using testsupport::ReplaceFirst;

// Parses text that is expected to be valid. A parse error is recorded without stopping, and an
// empty definition is returned in place of the missing level, so callers never read an empty
// optional.
content::LevelDefinition Level(const std::string& text) {
  LevelParseResult parsed = ParseLevel(text, "t.txt");
  if (!parsed.level) ADD_FAILURE() << parsed.ErrorText();
  return parsed.level.value_or(content::LevelDefinition{});
}

TEST(TimedBlocksFile, LedgesAndGatesAreReadWithTheirClocks) {
  content::LevelDefinition bridge = Level(kBridge);
  EXPECT_EQ(bridge.fadingLedges, (std::vector<Cell>{{5, 1}, {6, 1}, {7, 1}}));
  EXPECT_TRUE(bridge.gates.empty());
  EXPECT_EQ(bridge.fadeAfter, 1);
  EXPECT_EQ(bridge.openAfter, 5);  // the default, unused here
  content::LevelDefinition gate = Level(ReplaceFirst(kGate, "openAfter: 8", "openAfter: 2.25"));
  EXPECT_EQ(gate.gates, (std::vector<Cell>{{6, 1}, {6, 2}}));
  EXPECT_EQ(gate.openAfter, 2.25f);
  EXPECT_EQ(gate.fadeAfter, 5);
}

TEST(TimedBlocksFile, EachClockDefaultsToFiveSeconds) {
  content::LevelDefinition level = Level(ReplaceFirst(kBridge, "fadeAfter: 1\n", ""));
  EXPECT_EQ(level.fadeAfter, 5);
  EXPECT_EQ(level.fadingLedges.size(), 3u);
}

struct BadClock {
  const char* name;
  std::string text;
  const char* expected;  // the start of the one error line
};

class TimedBlocksBadFile : public ::testing::TestWithParam<BadClock> {};

// Both ASSERTs guard the line after them, since errors[0] may only be read once there is exactly
// one error. A find result of 0 means the message starts with the expected text, so its ending is
// left open.
TEST_P(TimedBlocksBadFile, IsRefusedNamingTheLineAndColumn) {
  LevelParseResult parsed = ParseLevel(GetParam().text, "t.txt");
  ASSERT_FALSE(parsed.level);
  ASSERT_EQ(parsed.errors.size(), 1u) << parsed.ErrorText();
  EXPECT_EQ(parsed.errors[0].ToString().find(GetParam().expected), 0u) << parsed.ErrorText();
}

std::vector<BadClock> BadClocks() {
  const std::string b = kBridge;
  const char* seconds = "t.txt:3:12: 'fadeAfter' is a number of seconds from 0.1 to 60";
  std::vector<BadClock> cases;
  for (const char* value : {"0", "0.05", "61", "60.5", "-2", "+2", "nan", "inf", "1e1", "2.", ".5",
                            "2,5", "five", "1.5s"}) {
    cases.push_back(
        {value, ReplaceFirst(b, "fadeAfter: 1", std::string("fadeAfter: ") + value), seconds});
  }
  cases.push_back({"gate clock with no gate", ReplaceFirst(b, "fadeAfter: 1", "openAfter: 3"),
                   "t.txt:3:1: 'openAfter' is given but the grid has no gate ('|')"});
  cases.push_back({"ledge clock with no ledge",
                   ReplaceFirst(kGate, "openAfter: 8", "fadeAfter: 3\nopenAfter: 8"),
                   "t.txt:3:1: 'fadeAfter' is given but the grid has no fading ledge ('=')"});
  cases.push_back({"clock twice", ReplaceFirst(b, "fadeAfter: 1", "fadeAfter: 1\nfadeAfter: 2"),
                   "t.txt:4:1: 'fadeAfter' is given twice (first on line 3)"});
  cases.push_back({"runner on a ledge", ReplaceFirst(b, "#####===####", "##===#######"),
                   "t.txt:6:3: the runner must stand on ground"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedBlocksBadFile, ::testing::ValuesIn(BadClocks()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names. Replacing the rest can make two names equal, as "-2" and "+2"
                           // both become "_2", so the index is added to keep them apart: "_2_4"
                           // and "_2_5".
                           std::string name;
                           for (char c : std::string(info.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name + "_" + std::to_string(info.index);
                         });

// ---- On the stage ----

class TimedBlocksStage : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  game::PlayerAnimController& runner() { return h.Find<game::PlayerAnimController>(); }
  // Runs single frames until the condition holds or the seconds run out.
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    // Sixty frames count as one second, so 10 seconds gives at most 600 steps. The condition is
    // first tested after one frame has run, not before.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      h.Do("frames 1");
      if (condition()) return true;
    }
    return false;
  }
  Harness h;
};

// Three cells make one object: columns 5 to 7 span x from 5 to 8, which gives the centre 6.5 and
// the width 3. The fading component starts out disabled and is listed in SwitchOnAtPlay, the link
// that lets its clock wait for Play.
TEST_F(TimedBlocksStage, ARunOfLedgesIsOneSolidBlockWhoseClockWaitsForPlay) {
  leveltest::RegisterLevel(h, "231", kBridge);
  h.Do("scene 231\nframes 1");
  auto ledges = FindObjectsOfType<game::DestroyGameObject>();
  ASSERT_EQ(ledges.size(), 1u);
  GameObject& ledge = ledges[0]->gameObject();
  EXPECT_EQ(ledge.tag(), "Ground");
  EXPECT_EQ(ledge.transform().position(), Vector3(6.5f, 1.5f, 0));
  EXPECT_EQ(ledge.GetComponent<BoxCollider2D>()->size(), Vector2(3, 1));
  EXPECT_FALSE(ledges[0]->isActiveAndEnabled());
  auto& start = h.Find<game::SwitchOnAtPlay>();
  ASSERT_EQ(start.components.size(), 1u);
  EXPECT_EQ(start.components[0].get(), ledges[0]);
}

TEST_F(TimedBlocksStage, AGateIsOneBlockUpItsColumnAndOpensOnItsClockFromPlay) {
  leveltest::RegisterLevel(h, "232", ReplaceFirst(kGate, "openAfter: 8", "openAfter: 2"));
  h.Do("scene 232\nseconds 5");  // laying tiles does not run the clock down
  auto* gate = h.Find<game::AutoDestroy>().objectDes.get();
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->transform().position(), Vector3(6.5f, 2, 0));
  EXPECT_EQ(gate->GetComponent<BoxCollider2D>()->size(), Vector2(1, 2));
  Ref<GameObject> handle = gate->ref();
  h.Do("click btnPlay\nseconds 1.9");
  EXPECT_TRUE(handle->activeSelf());
  h.Do("seconds 0.2");
  EXPECT_FALSE(handle->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return runner().isWin || runner().isDie; }, 10));
  EXPECT_TRUE(runner().isWin);
}

TEST_F(TimedBlocksStage, TheRunnerCrossesABridgeBeforeItFadesAndFallsWhenItHasFaded) {
  // The default five seconds are time enough to cross; counted from load they would not be.
  leveltest::RegisterLevel(h, "233", ReplaceFirst(kBridge, "fadeAfter: 1\n", ""));
  leveltest::RegisterLevel(h, "234", kBridge);
  h.Do("scene 233\nseconds 6\nclick btnPlay");
  ASSERT_TRUE(RunUntil([&] { return runner().isWin || runner().isDie; }, 10));
  EXPECT_TRUE(runner().isWin);

  h.Do("scene 234\nframes 1\nclick btnPlay");
  ASSERT_TRUE(RunUntil([&] { return runner().isWin || runner().isDie; }, 15));
  EXPECT_TRUE(runner().dieFall);
}

// ---- In the checker ----

TEST(TimedBlocksChecker, ARunnerWaitingForAGateIsNotGoingRoundInCircles) {
  engine::PlatformServices services;  // whose log settings end with the test
  engine::Debug::SetTerminalEnabled(false);
  {
    levelcheck::LevelRun run(Level(kGate), 1);
    levelcheck::RunResult result = run.Run({});
    EXPECT_EQ(result.outcome, levelcheck::Outcome::Win) << levelcheck::OutcomeName(result.outcome);
    EXPECT_GT(result.seconds, 8);
  }
  {
    // A gate still to open keeps the verdict open for as long as the run is followed.
    levelcheck::LevelRun run(Level(ReplaceFirst(kGate, "openAfter: 8", "openAfter: 60")), 1);
    EXPECT_EQ(run.Run({}, {.seconds = 30}).outcome, levelcheck::Outcome::TimeUp);
  }
}

}  // namespace
