// A death, to the frame: the cause's animation and sound, the wait, the screen darkening over
// half a second, then the level again. One frame is one physics step of 0.02 s.

#include <gtest/gtest.h>

#include <functional>

#include "content/scenes/test_stage.h"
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

class DeathSequenceTest : public ::testing::TestWithParam<DeathCase> {
 protected:
  DeathSequenceTest() {
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.Do("scene 101\nframes 40 0.02");  // the entry fade has cleared
  }
  float FadeAlpha() { return game::FadeSceneController::instance->pnlFadeScene->color.a; }
  Harness h;
};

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
}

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
