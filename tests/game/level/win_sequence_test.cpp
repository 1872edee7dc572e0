// The win sequence step by step, to the frame, on level 1 won by pointer: one frame is one
// physics step of 0.02 s, so the steps at 1.5, 2.9, 3.4, 3.9 and 4.4 s fall on frames 75, 145,
// 170, 195 and 220 after the frame the win began in.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/camera/camera_controller.h"
#include "game/menus/fade_scene_controller.h"
#include "game/progress/game_data_manager.h"
#include "game/results/coins_manager.h"
#include "game/results/vfx_coins_recive.h"
#include "platform/engine/particles.h"
#include "tests/game/results/win_fixture.h"

using namespace engine;
using game::GameDataManager;
using game::PlayerAnimController;
using testsupport::Harness;

namespace {

constexpr float kStepSeconds = 0.02f;

class WinSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override { wintest::PlayToWin(h, 1, kStepSeconds); }

  // The win camera started its own tint in the win's first frame: stop it and keep it off.
  void QuietWinCamera() {
    auto& camera = h.Find<game::CameraController>();
    camera.SetEnabled(false);
    camera.StopAllCoroutines();
  }
  PlayerAnimController& runner() { return h.Find<PlayerAnimController>(); }
  float FadeAlpha() { return game::FadeSceneController::instance->pnlFadeScene->color.a; }
  float PanelScale() { return h.Object("pnlWin").transform().localScale().x; }
  std::string Title() { return wintest::WinScreen(h).levelName->GetComponent<Text>()->text; }
  std::vector<std::string> SoundsHeard() {
    std::vector<std::string> heard;
    nlohmann::json report = h.Report();
    for (const auto& s : report["sounds"]) {
      if (s["event"] == "play") heard.push_back(s["clip"]);
    }
    return heard;
  }
  // Runs frames until `happened` holds; returns the frame it first held in, counted from the
  // frame the win began in, or -1.
  int FrameOf(const std::function<bool()>& happened, int limit = 400) {
    for (int frame = framesRun_ + 1; frame <= limit; ++frame) {
      h.Do("frames 1 0.02");
      framesRun_ = frame;
      if (happened()) return frame;
    }
    return -1;
  }

  // Runs frames until `happened` holds; returns how many it took, or -1 after `limit`.
  int FramesUntil(const std::function<bool()>& happened, int limit = 400) {
    for (int frame = 1; frame <= limit; ++frame) {
      h.Do("frames 1 0.02");
      if (happened()) return frame;
    }
    return -1;
  }

  Harness h;
  int framesRun_ = 0;
};

TEST_F(WinSequenceTest, EachStepComesOnItsFrame) {
  wintest::WinScreen(h).amountTakeCoins = 10;  // fewer than the burst's idle coins
  EXPECT_FALSE(runner().isMoving);
  EXPECT_TRUE(runner().isWin);
  EXPECT_FALSE(h.Object("Cat").GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(h.Object("Cat").GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(GameObject::FindWithTag("cvElement")) << "the element canvas is hidden";
  ASSERT_FALSE(runner().effectFireWork.empty());
  for (auto& firework : runner().effectFireWork) {
    EXPECT_TRUE(firework->activeSelf());
    EXPECT_TRUE(firework->GetComponent<ParticleSystem>()->isPlaying());
  }
  SoundsHeard();

  EXPECT_EQ(FrameOf([&] { return !SoundsHeard().empty(); }), 75) << "\"Win\" at 1.5 s";
  EXPECT_EQ(FrameOf([&] { return GameDataManager::GetCoins() == 100; }), 145) << "coins at 2.9 s";
  auto unlocked = GameDataManager::GetAllLevelUnlocked().Items();
  EXPECT_EQ(std::vector<int32_t>(unlocked.begin(), unlocked.end()), std::vector<int32_t>{1})
      << "the unlock in the same step as the coins";
  EXPECT_GT(FadeAlpha(), 0) << "the screen darkens from 2.9 s";
  EXPECT_EQ(SoundsHeard(), std::vector<std::string>{"Coins"}) << "the coin labels refresh";
  for (auto& label : game::CoinsManager::intance->coinsUIText) EXPECT_EQ(label->text, "100");
  EXPECT_EQ(FrameOf([&] { return PanelScale() > 0; }), 171) << "the panel grows from 3.4 s";
  EXPECT_EQ(FrameOf([&] { return PanelScale() == 1; }), 185) << "whole 0.3 s later";
  EXPECT_FLOAT_EQ(FadeAlpha(), 1) << "under a covered screen";
  EXPECT_EQ(FrameOf([&] { return Title() == "Level 1"; }), 195) << "title at 3.9 s";
  EXPECT_LT(FadeAlpha(), 1) << "the screen clears from 3.9 s";
  EXPECT_EQ(wintest::CoinLabel(h), "+ 1") << "the count-up's first frame";
  for (auto& firework : wintest::WinScreen(h).firework) {
    EXPECT_TRUE(firework->activeSelf());
    EXPECT_TRUE(firework->GetComponent<UiParticleSystem>()->isPlaying());
  }
  EXPECT_TRUE(runner().isWin);
  auto& burst = h.Find<game::VFXCoinsRecive>();
  size_t idle = burst.coinsQueue.size();
  ASSERT_GT(idle, 10u);
  EXPECT_EQ(FrameOf([&] { return !runner().isWin; }), 220) << "the end at 4.4 s";
  EXPECT_EQ(burst.coinsQueue.size(), idle - 10) << "the burst flies the win screen's 10 coins";
}

// The waits are game time: a pause inside each holds its step back. The panel's grow-in and the
// screen's clearing are real time and run on through a pause.
TEST_F(WinSequenceTest, APauseHoldsTheWaitsButNotThePanelOrTheFade) {
  SoundsHeard();
  h.Do("frames 50 0.02\ntimescale 0\nframes 100 0.02");
  EXPECT_TRUE(SoundsHeard().empty()) << "1 s of the 1.5 s wait, then 2 s of pause";
  h.Do("timescale 1");
  EXPECT_EQ(FramesUntil([&] { return !SoundsHeard().empty(); }), 25) << "\"Win\" at 1.5 s";

  h.Do("frames 35 0.02\ntimescale 0\nframes 100 0.02");
  EXPECT_EQ(GameDataManager::GetCoins(), 0) << "0.7 s of the 1.4 s wait, then 2 s of pause";
  h.Do("timescale 1");
  EXPECT_EQ(FramesUntil([&] { return GameDataManager::GetCoins() > 0; }), 35) << "coins at 2.9 s";

  h.Do("frames 25 0.02\ntimescale 0");
  EXPECT_EQ(FramesUntil([&] { return PanelScale() == 1; }), 15)
      << "the panel grows in 0.3 s from 3.4 s, paused or not";
  h.Do("timescale 1\nframes 25 0.02\ntimescale 0");
  ASSERT_EQ(Title(), "Level 1") << "3.9 s";
  h.Do("frames 15 0.02");
  EXPECT_NEAR(FadeAlpha(), 0.5f, 0.05f) << "half clear 0.3 s into the 0.6 s fade";
  h.Do("frames 15 0.02");
  EXPECT_EQ(FadeAlpha(), 0);
}

// The win camera tints the background towards purple for as long as the win flag is up; the
// runner's own two colour sequences are watched here by themselves.
TEST_F(WinSequenceTest, TheBackgroundTurnsPurpleInOneSecondThenFromBlackToSkyInHalfOne) {
  QuietWinCamera();
  constexpr Color kPurple{0.5283019f, 0.146529f, 0.5105632f, 1};
  const Color kSky = Color::FromBytes(130, 201, 223);
  // The win's own frame is the first of the sequence; fifty 0.02 s frames add up to a hair under
  // 1 s in float, so the target lands one frame later.
  EXPECT_EQ(FrameOf([&] { return Camera::main()->backgroundColor == kPurple; }), 50)
      << "1 s of real time after the win began";
  EXPECT_EQ(FrameOf([&] { return Camera::main()->backgroundColor != kPurple; }), 195);
  EXPECT_EQ(h.log.Count("Lerp"), 1) << "the colour back says so as it starts";
  Color first = Camera::main()->backgroundColor;
  EXPECT_LT(first.r, kSky.r * 0.1f) << "from black";
  EXPECT_EQ(first.a, 1);
  EXPECT_EQ(FrameOf([&] { return Camera::main()->backgroundColor == kSky; }), 195 + 24);
}

// Both colour sequences and the count-up run on real time: a paused game still finishes them.
TEST_F(WinSequenceTest, ThePanelsCountUpAndColoursFinishWhilePaused) {
  QuietWinCamera();
  h.Do("seconds 3.95\ntimescale 0\nseconds 2.5");
  EXPECT_EQ(wintest::CoinLabel(h), "+ 100");
  EXPECT_EQ(Camera::main()->backgroundColor, Color::FromBytes(130, 201, 223));
  EXPECT_TRUE(runner().isWin) << "the last step waits in game time";
}

}  // namespace
