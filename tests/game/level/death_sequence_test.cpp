// A death, to the frame: the cause's animation and sound, the wait, the screen darkening over
// half a second, then the level again. One frame is one physics step of 0.02 s.

#include <gtest/gtest.h>

#include <functional>

#include "content/stage/test_stage.h"
#include "game/level/player_anim_controller.h"
#include "game/menus/fade_scene_controller.h"
#include "tests/support/harness.h"

using namespace engine;
using game::PlayerAnimController;
using testsupport::Harness;

namespace {

struct DeathCase {
  const char* name;
  float startX;
  const char* animation;
  const char* sound;
  int fadeFrame;    // the wait before the fade, in frames
  int reloadFrame;  // the frame whose start replaces the scene
};

std::vector<std::string> Played(const nlohmann::json& report) {
  std::vector<std::string> heard;
  for (const auto& s : report["sounds"]) {
    if (s["event"] == "play") heard.push_back(s["clip"]);
  }
  return heard;
}

// Whether the last change to the music's mute in the report unmuted it.
bool MusicUnmuted(const nlohmann::json& report) {
  bool unmuted = false;
  for (const auto& s : report["sounds"]) {
    if (s["event"] == "mute") unmuted = !s["mute"].get<bool>();
  }
  return unmuted;
}

// The test stage with the entry fade cleared.
class StageTest : public ::testing::Test {
 protected:
  StageTest() {
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.Do("scene 101\nframes 40 0.02");  // the entry fade has cleared
  }
  float FadeAlpha() { return game::FadeSceneController::instance->pnlFadeScene->color.a; }
  Harness h;
};

class DeathSequenceTest : public StageTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathSequenceTest, PlaysTheCauseThenFadesAndReloads) {
  const DeathCase& c = GetParam();
  h.Do("teleport Player " + std::to_string(c.startX) + " 0\nclick btnPlay");
  h.Report();
  auto* runner = &h.Find<PlayerAnimController>();
  for (int i = 0; i < 300 && runner->isMoving; ++i) h.Do("frames 1 0.02");
  ASSERT_FALSE(runner->isMoving) << "the run did not end";
  ASSERT_TRUE(runner->isDie);
  EXPECT_EQ(runner->currentAnimation, c.animation);
  EXPECT_EQ(Played(h.Report()), std::vector<std::string>{c.sound});
  Ref<GameObject> level = runner->gameObject().ref();

  int frame = 0;
  for (; frame < c.fadeFrame - 1; ++frame) h.Do("frames 1 0.02");
  EXPECT_EQ(FadeAlpha(), 0) << "still clear one frame before the wait is over";
  h.Do("frames 1 0.02");
  EXPECT_GT(FadeAlpha(), 0) << "darkening once the wait is over";
  for (++frame; frame < c.reloadFrame - 1; ++frame) h.Do("frames 1 0.02");
  EXPECT_EQ(FadeAlpha(), 1) << "covered before the reload";
  EXPECT_TRUE(level);
  h.Do("frames 1 0.02");
  EXPECT_FALSE(level) << "the level again";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "101");
  EXPECT_EQ(h.Find<PlayerAnimController>().currentState, "idle");
  EXPECT_TRUE(MusicUnmuted(h.Report())) << "the death muted the music; the level unmutes it";
}

// The wait before the fade and the one before the reload are game time: a pause holds both.
// The fade is half a second of real time, so it runs on through the pause.
TEST_F(StageTest, APauseHoldsTheDeathsWaitsButNotItsFade) {
  h.Do("teleport Player 12 0\nclick btnPlay");
  auto* runner = &h.Find<PlayerAnimController>();
  for (int i = 0; i < 300 && runner->isMoving; ++i) h.Do("frames 1 0.02");
  ASSERT_TRUE(runner->isDie);
  Ref<GameObject> level = runner->gameObject().ref();
  h.Do("frames 50 0.02\ntimescale 0\nframes 200 0.02");
  EXPECT_EQ(FadeAlpha(), 0) << "1 s of the 2.2 s wait, then 4 s of pause";
  h.Do("timescale 1");
  int frames = 0;
  while (FadeAlpha() == 0 && frames < 200) {
    h.Do("frames 1 0.02");
    ++frames;
  }
  EXPECT_EQ(frames, 60) << "the other 1.2 s of the wait";
  h.Do("timescale 0\nframes 12 0.02");
  EXPECT_NEAR(FadeAlpha(), 0.5f, 0.05f) << "half dark a quarter of a second into the fade";
  h.Do("frames 100 0.02");
  EXPECT_EQ(FadeAlpha(), 1);
  EXPECT_TRUE(level) << "the reload waits for the game to go on";
  h.Do("timescale 1\nframes 26 0.02");
  EXPECT_FALSE(level);
}

struct EndCase {
  const char* name;
  std::vector<bool PlayerAnimController::*> flags;
  const char* state;
  std::vector<std::string> sounds;
};

class EndOfRunTest : public StageTest, public ::testing::WithParamInterface<EndCase> {};

// Flags raised together in one physics step: the first cause of the death table decides, and a
// win beats every death.
TEST_P(EndOfRunTest, TheFirstRaisedFlagDecides) {
  const EndCase& c = GetParam();
  h.Do("teleport Player 4 0\nclick btnPlay");
  auto& runner = h.Find<PlayerAnimController>();
  ASSERT_TRUE(runner.isMoving);
  h.Report();
  for (bool PlayerAnimController::*flag : c.flags) runner.*flag = true;
  runner.isDie = true;  // every case has a cause
  h.Do("frames 1 0.02");
  EXPECT_EQ(runner.currentState, c.state);
  EXPECT_EQ(Played(h.Report()), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, EndOfRunTest,
    ::testing::Values(EndCase{"every_cause",
                              {&PlayerAnimController::dieFall, &PlayerAnimController::dieBySaw,
                               &PlayerAnimController::dieByElectro,
                               &PlayerAnimController::dieBySpike},
                              "dieSpike",
                              {"DieBySpike"}},
                      EndCase{"electric_saw_fall",
                              {&PlayerAnimController::dieFall, &PlayerAnimController::dieBySaw,
                               &PlayerAnimController::dieByElectro},
                              "dieElec",
                              {"DieByElectric"}},
                      EndCase{"saw_fall",
                              {&PlayerAnimController::dieFall, &PlayerAnimController::dieBySaw},
                              "dieSaw",
                              {"DieBySaw"}},
                      EndCase{"win_and_spike",
                              {&PlayerAnimController::isWin, &PlayerAnimController::dieBySpike},
                              "win",
                              {"Winner", "FireWork"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A level opens dark and clears in half a second of real time, also when the game is paused.
TEST(LevelEntry, TheScreenClearsInHalfASecond) {
  Harness h;
  h.Do("timescale 0\nscene 1");
  float first = game::FadeSceneController::instance->pnlFadeScene->color.a;
  EXPECT_GT(first, 0.9f);
  EXPECT_LT(first, 1);
  h.Do("frames 28");
  EXPECT_GT(game::FadeSceneController::instance->pnlFadeScene->color.a, 0);
  h.Do("frames 2");
  EXPECT_EQ(game::FadeSceneController::instance->pnlFadeScene->color.a, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DeathSequenceTest,
    ::testing::Values(DeathCase{"spike", 12, "dieSpike", "DieBySpike", 110, 136},
                      DeathCase{"saw", 15, "dieSaw", "DieBySaw", 110, 136},
                      DeathCase{"electric", 18, "dieElec", "DieByElectric", 125, 151},
                      DeathCase{"fall", 8, "dieFall", "DieByFall", 150, 176}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
