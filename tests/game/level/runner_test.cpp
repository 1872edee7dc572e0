#include <gtest/gtest.h>

#include <set>

#include "content/setup/sound_managers.h"
#include "content/stage/characters.h"
#include "content/stage/stage_parts.h"
#include "content/stage/test_stage.h"
#include "content/stage/tile_templates.h"
#include "game/level/player_anim_controller.h"
#include "game/level/run_ending.h"
#include "tests/support/harness.h"

using namespace engine;
using game::PlayerAnimController;
using testsupport::Harness;

namespace {

class RunnerTest : public ::testing::Test {
 protected:
  // A level number past the shipped levels: the runner reads the scene name as one.
  RunnerTest() {
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.Do("scene 101");
  }
  // Looks the runner up anew on each call, so after a reload it gives the new scene's runner. A
  // reference kept across a reload would point to a destroyed object.
  PlayerAnimController& runner() { return h.Find<PlayerAnimController>(); }
  // Runs single frames until the condition holds or the seconds run out.
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    // A plain frame is 1/60 s, so 2 seconds give 120 tries. The condition is tested after each
    // frame and not before the first: one that already holds still costs a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      h.Do("frames 1");
      if (condition()) return true;
    }
    return false;
  }
  Harness h;
};

TEST_F(RunnerTest, StandsIdleBeforePlayWhateverTouchesIt) {
  h.Do("teleport Player 13.5 0.1\nseconds 1");  // right on the spikes
  PlayerAnimController& r = runner();
  // The contact is recorded while idle and waits there; the state and the position stay as they
  // were until the run starts.
  EXPECT_TRUE(r.dieBySpike);
  EXPECT_EQ(r.currentState, "idle");
  EXPECT_FALSE(r.isMoving);
  EXPECT_NEAR(r.transform().position().x, 13.5f, 1e-4f);
  // The first moving step ends the run.
  h.Do("click btnPlay\nframes 2");
  EXPECT_EQ(runner().currentState, "dieSpike");
  EXPECT_FALSE(runner().isMoving);
}

TEST_F(RunnerTest, PlayWalksAlongItsRightAxisAtItsSpeed) {
  auto before = h.Report();
  EXPECT_EQ(before["runner"]["currentState"], "idle");
  auto after = h.Report("click btnPlay\nseconds 0.5");
  EXPECT_EQ(after["runner"]["currentState"], "run");
  EXPECT_TRUE(after["runner"]["isMoving"]);
  // 25 physics steps of 0.02 s at 2 units a second.
  EXPECT_NEAR(after["runner"]["position"][0].get<float>(), 1.0f, 0.05f);
}

TEST_F(RunnerTest, TurnsAtAWallAndLogsItsName) {
  h.Do("click btnPlay");
  ASSERT_TRUE(RunUntil([&] { return !runner().moveForward; }, 6));
  EXPECT_TRUE(h.log.Contains("Wall"));
  // The turn is a rotation about Y, which points the runner's right axis towards -X. Walking along
  // that axis then goes left.
  EXPECT_EQ(runner().transform().eulerAngles(), Vector3(0, -180, 0));
  float x = runner().transform().position().x;
  h.Do("seconds 0.5");
  EXPECT_LT(runner().transform().position().x, x);  // now walking towards -X
}

TEST_F(RunnerTest, ABounceShowsJumpThroughTheAirThenRunOnTheFirstStepOnGround) {
  h.Do("click btnPlay");
  ASSERT_TRUE(RunUntil([&] { return runner().currentState == "jump"; }, 2));
  EXPECT_GT(runner().rb->velocity().y, 0);
  // One physics step at a time: every step in the air holds "jump".
  int stepsInTheAir = 0;
  // One frame of 0.02 s is one physics step, so no step goes unseen. The limit of 200 steps, 4
  // seconds, ends the loop if the runner never lands.
  for (; stepsInTheAir < 200 && !runner().isGround; ++stepsInTheAir) {
    h.Do("frames 1 0.02");
    if (runner().isGround) break;
    ASSERT_EQ(runner().currentState, "jump") << "in the air, step " << stepsInTheAir;
  }
  EXPECT_GT(stepsInTheAir, 10);
  ASSERT_TRUE(runner().isGround);
  // The loop stopped on the step that set isGround with the state possibly still "jump"; the
  // change to "run" is due one step later.
  h.Do("frames 1 0.02");
  EXPECT_EQ(runner().currentState, "run");
}

// The runner walks by position, so its body has no horizontal speed of its own: give it one to
// see the bounce drop it.
TEST_F(RunnerTest, ABounceReplacesTheWholeVelocity) {
  h.Do("click btnPlay\nframes 1 0.02");
  runner().rb->SetVelocity({3, 0});
  // Raises the flag a bounce pad would raise, so the next moving step makes the jump right here on
  // flat ground.
  runner().isJumping = true;
  h.Do("frames 1 0.02");
  EXPECT_NEAR(runner().rb->velocity().x, 0, 1e-4f);
  // The bounce sets 9 upwards and the same step already takes off gravity: 9 - 0.196 = 8.804.
  EXPECT_NEAR(runner().rb->velocity().y, 9 - 9.81f * 0.02f, 0.05f);
  EXPECT_EQ(runner().currentState, "jump");
}

// The probe counts only the ground layers: not the runner's own collider, which its circle
// touches at the feet, and not a bounce pad, which lies on another layer.
TEST_F(RunnerTest, TheGroundProbeSeesOnlyTheGroundLayers) {
  h.Do("frames 1");
  EXPECT_TRUE(runner().isGround);
  h.Do("teleport Player 4 3\nframes 1 0.02");
  EXPECT_FALSE(runner().isGround) << "in the air";
  h.Do("teleport Player 2.5 1\nseconds 1");  // comes to rest on the pad
  // Shows that the runner really rests on the pad's top at 0.3; otherwise a false isGround could
  // just mean that it is still falling.
  ASSERT_NEAR(runner().transform().position().y, 0.3f, 0.05f);
  EXPECT_FALSE(runner().isGround) << "standing on a bounce pad";
}

TEST_F(RunnerTest, TheSecondTurnFacesRightAgainAndWalksTowardsPlusX) {
  h.Do("click btnPlay");
  ASSERT_TRUE(RunUntil([&] { return !runner().moveForward; }, 6));
  ASSERT_TRUE(RunUntil([&] { return runner().moveForward; }, 8));  // at the left wall
  EXPECT_EQ(runner().transform().eulerAngles(), Vector3(0, 0, 0));
  float x = runner().transform().position().x;
  h.Do("seconds 0.5");
  // Half a second at 2 units a second is 1 unit, this time towards +X.
  EXPECT_NEAR(runner().transform().position().x, x + 1, 0.05f);
}

TEST_F(RunnerTest, ABounceRegisteredBeforePlayJumpsOnTheFirstMovingStep) {
  h.Do("teleport Player 2.5 1\nseconds 1");  // drops onto the pad while idle
  EXPECT_TRUE(runner().isJumping);
  EXPECT_EQ(runner().currentState, "idle");
  // Two frames are 0.033 s, enough for at least one physics step of 0.02 s. That step uses up the
  // flag, so a single contact gives a single jump.
  h.Do("click btnPlay\nframes 2");
  EXPECT_EQ(runner().currentState, "jump");
  EXPECT_FALSE(runner().isJumping);
}

TEST_F(RunnerTest, WalkingOffALedgeKeepsRunning) {
  h.Do("teleport Player 8 0\nclick btnPlay");
  // At -1 the runner is well below the ground it walked on. Only a bounce brings "jump", so a
  // plain drop leaves "run" in place.
  ASSERT_TRUE(RunUntil([&] { return runner().transform().position().y < -1; }, 3));
  EXPECT_EQ(runner().currentState, "run");
}

// One way to die: where to start so that the run soon meets the hazard, which flag it raises, and
// the state and sound that follow.
struct HazardCase {
  const char* name;
  float startX;
  // A pointer to member lets one test body read a different flag of the runner for each case.
  bool PlayerAnimController::*cause;
  const char* deathState;
  const char* sound;
};

// The clips played, and the mute changes, in the sounds a report lists.
std::vector<std::string> Sounds(const nlohmann::json& report) {
  std::vector<std::string> heard;
  // Keeps the order of the events, so a comparison with the result also checks what came first.
  // Events of other kinds are left out.
  for (const auto& s : report["sounds"]) {
    if (s["event"] == "play") heard.push_back(s["clip"]);
    if (s["event"] == "mute") heard.push_back(s["mute"] ? "mute" : "unmute");
  }
  return heard;
}

class HazardTest : public RunnerTest, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(HazardTest, RaisesItsCauseFlagAndEndsTheRun) {
  const HazardCase& c = GetParam();
  h.Do("teleport Player " + std::to_string(c.startX) + " 0\nclick btnPlay");
  h.Report();  // forget the sounds so far
  ASSERT_TRUE(RunUntil([&] { return runner().isDie; }, 4)) << c.name;
  EXPECT_TRUE(runner().*c.cause);
  h.Do("frames 2");
  // An exact list: the mute comes before the death sound, and a sound played twice or an
  // additional one would fail here.
  EXPECT_EQ(Sounds(h.Report()), (std::vector<std::string>{"mute", c.sound}));
  EXPECT_EQ(runner().currentState, std::string(c.deathState) == "dieFall" ? "idle" : c.deathState)
      << "a fall death falls back to idle one step later; the others are held";
  EXPECT_FALSE(runner().isMoving);
  EXPECT_FALSE(GameObject::FindWithTag("cvElement"));  // the element canvas is hidden
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, HazardTest,
    ::testing::Values(
        HazardCase{"spike", 12, &PlayerAnimController::dieBySpike, "dieSpike", "DieBySpike"},
        HazardCase{"saw", 15, &PlayerAnimController::dieBySaw, "dieSaw", "DieBySaw"},
        HazardCase{"electric", 18, &PlayerAnimController::dieByElectro, "dieElec", "DieByElectric"},
        HazardCase{"fall", 8, &PlayerAnimController::dieFall, "dieFall", "DieByFall"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, TouchingTheCatWins) {
  h.Do("teleport Player 20.5 0\nclick btnPlay");
  h.Report();
  ASSERT_TRUE(RunUntil([&] { return runner().isWin; }, 2));
  h.Do("frames 2");
  // "Win" is missing on purpose: it comes later, within the 1.5 s that follow, and the next report
  // must hold it alone.
  EXPECT_EQ(Sounds(h.Report()), (std::vector<std::string>{"mute", "Winner", "FireWork"}));
  h.Do("seconds 1.5");
  EXPECT_EQ(Sounds(h.Report()), (std::vector<std::string>{"Win"}));
  EXPECT_EQ(runner().currentState, "win");
  EXPECT_FALSE(runner().isMoving);
  EXPECT_FALSE(h.Object("Cat").GetComponent<BoxCollider2D>()->enabled());
}

// The win and the death are the run ending's, on the runner's object: a runner without one is a
// scene setup error, named in the log, and the run does not end its way.
TEST_F(RunnerTest, ARunnerWithoutItsRunEndingIsASceneSetupError) {
  Destroy(*h.Find<PlayerAnimController>().GetComponent<game::RunEnding>());
  h.Do("frames 1\nteleport Player 20.5 0\nclick btnPlay");
  ASSERT_TRUE(RunUntil([&] { return runner().isWin; }, 2));
  h.Do("frames 2");
  EXPECT_TRUE(h.log.Contains("The runner has no run ending."));
  EXPECT_NE(runner().currentState, "win");
  EXPECT_TRUE(GameObject::FindWithTag("cvElement")) << "nothing of the end ran";
}

// The win animation is drawn from the game's random numbers as the level starts: the seeds
// between them draw each one, and a seed draws the same one every time.
TEST(WinAnimation, TheSeedDrawsOneOfTheWinAnimations) {
  auto shownForSeed = [](int seed) {
    Harness h;
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.Do("seed " + std::to_string(seed) +
         "\nscene 101\nteleport Player 20.5 0\nclick btnPlay\nseconds 2");
    EXPECT_EQ(h.Find<PlayerAnimController>().currentState, "win");
    return h.Find<PlayerAnimController>().currentAnimation;
  };
  std::set<std::string> shown;
  for (int seed = 1; seed <= 8; ++seed) shown.insert(shownForSeed(seed));
  EXPECT_EQ(shown, (std::set<std::string>{"win1", "win2"}));
  EXPECT_EQ(shownForSeed(3), shownForSeed(3));
}

TEST_F(RunnerTest, ADeathReloadsTheLevelAfterItsWait) {
  h.Do("teleport Player 12 0\nclick btnPlay");
  ASSERT_TRUE(RunUntil([&] { return runner().isDie; }, 3));
  Ref<GameObject> old = runner().gameObject().ref();
  // Just short of the reload. For the spike the wait is 2.2 s and the darkening 0.5 s, 2.7 s
  // together, so the old level still stands at 2.6 s and is gone at 2.8 s.
  h.Do("seconds 2.6");
  EXPECT_TRUE(old);
  h.Do("seconds 0.2");
  EXPECT_FALSE(old);  // reloaded 2.7 s after the death began
  EXPECT_EQ(runner().currentState, "idle");
  EXPECT_FALSE(runner().isDie);
}

TEST_F(RunnerTest, StateNamesMapToAnimationsWithoutRestartingTheCurrentOne) {
  h.Do("click btnPlay\nframes 3");
  PlayerAnimController& r = runner();
  ASSERT_EQ(r.currentState, "run");
  // The entry's address identifies this playback of the animation. If asking for "run" again
  // started it anew, the track would hold another entry or its time would be back at zero.
  TrackEntry* entry = r.skeletonAnimation->animationState().GetCurrent(0);
  h.Do("frames 3");
  r.SetCharacterSate("run");
  EXPECT_EQ(r.skeletonAnimation->animationState().GetCurrent(0), entry);
  EXPECT_GT(entry->trackTime(), 0);
  // A name with no animation of its own is still stored as the state, while the animation shown
  // falls back to "idle".
  r.SetCharacterSate("dance");
  EXPECT_EQ(r.currentState, "dance");
  EXPECT_EQ(r.currentAnimation, "idle");
  r.SetCharacterSate("dieSaw");
  EXPECT_EQ(r.currentAnimation, "dieSaw");
  // A death animation plays through once, unlike one that repeats for as long as its state lasts.
  EXPECT_FALSE(r.skeletonAnimation->animationState().GetCurrent(0)->loop);
}

// A stage of ground, the runner, and one thing tagged `tag` where the wall probe looks.
void BuildProbeStage(const std::string& tag) {
  content::BuildSoundManagers();
  content::BuildCamera(-2, -2, 6, 4);
  content::BuildGround(-2, -1, 6, 0);
  // Hangs above the ground, from 0.5 to 0.9 in height, with its near edge 0.55 ahead of the
  // runner's start at x = 0. The probe meets it at once and its tag alone decides the outcome.
  content::BuildBlock("Probed", tag, 0.55f, 0.5f, 0.75f, 0.9f, true);
  content::BuildRunner({0, 0}, true);
  content::BuildLevelUi();
  content::BuildElementCanvas({});
}

class WallProbeTest : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(WallProbeTest, TurnsOnlyAtUntaggedOrOtherTaggedColliders) {
  auto [tag, turns] = GetParam();
  Harness h;
  // The init-capture gives the builder a string of its own; in C++17 a structured binding cannot
  // be captured directly.
  h.engine.RegisterScene("102", [tag = std::string(tag)] { BuildProbeStage(tag); });
  h.Do("scene 102\nclick btnPlay\nframes 2");
  // `turns` is the expected turn and moveForward its opposite: after turning the runner no longer
  // moves forward.
  EXPECT_EQ(h.Find<PlayerAnimController>().moveForward, !turns) << tag;
}

// The tags marked false are walked past, and other tags turn the runner, "Untagged" included. The
// comparison is case-sensitive: "Spike" is ignored while "spike" counts as a wall.
INSTANTIATE_TEST_SUITE_P(Tags, WallProbeTest,
                         ::testing::Values(std::pair{"Spike", false},
                                           std::pair{"portalBlue", false}, std::pair{"p2", false},
                                           std::pair{"portalOrange", false}, std::pair{"p1", false},
                                           std::pair{"cat", false}, std::pair{"top", false},
                                           std::pair{"Bounce", false}, std::pair{"Elec", false},
                                           std::pair{"Saw", false}, std::pair{"Untagged", true},
                                           std::pair{"Ground", true}, std::pair{"spike", true}),
                         [](const auto& info) {
                           return std::string(info.param.first) +
                                  (info.param.second ? "_turns" : "_ignored");
                         });

}  // namespace
