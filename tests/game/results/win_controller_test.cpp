// The win panel on its own: the count-up, the fireworks, and the three ways on.

#include <gtest/gtest.h>

#include <functional>

#include "game/audio/sound_music_manager.h"
#include "game/level/player_anim_controller.h"
#include "platform/rating.h"
#include "tests/game/results/result_screen_fixture.h"
#include "tests/game/results/win_fixture.h"

using namespace engine;
using game::WinController;

namespace {

class WinControllerTest : public wintest::ResultScreenTest {
 protected:
  WinControllerTest() { h.Do("scene 1\nframes 40"); }
  WinController& screen() { return wintest::WinScreen(h); }
  // Counts the frames the count-up writes its label in, until it stops writing it.
  int CountUpFrames(int coins, std::vector<std::string>& labels) {
    screen().StartCoroutine(screen().IncreaseNumCoins(coins));
    labels = {screen().txtCoins->text};
    for (int frame = 1; frame < 400; ++frame) {
      screen().txtCoins->text = "";
      h.Do("frames 1");
      if (screen().txtCoins->text.empty()) return frame;
      labels.push_back(screen().txtCoins->text);
    }
    return -1;
  }
};

// Two seconds at 1/60 s a frame. The write when it starts already counts a frame's time, and
// 120 frames of 1/60 s add up to a hair under 2 s in float: 121 writes, the last one clamped.
TEST_F(WinControllerTest, TheCountUpEndsExactlyOnTheAmountAfterTwoSecondsOfRealTime) {
  h.Do("timescale 0");
  std::vector<std::string> labels;
  EXPECT_EQ(CountUpFrames(200, labels), 121);
  ASSERT_EQ(labels.size(), 121u);
  EXPECT_EQ(labels.front(), "+ 2");
  EXPECT_EQ(labels[59], "+ 100") << "halfway after 1 s";
  EXPECT_EQ(labels[118], "+ 198") << "still counting";
  EXPECT_EQ(labels.back(), "+ 200");
}

TEST_F(WinControllerTest, ACountUpOfNothingWritesNoughtEveryFrameForTwoSeconds) {
  std::vector<std::string> labels;
  EXPECT_EQ(CountUpFrames(0, labels), 121);
  for (const std::string& label : labels) EXPECT_EQ(label, "+ 0");
}

TEST_F(WinControllerTest, TheFireworksStartOffAndSwitchTogether) {
  ASSERT_EQ(screen().firework.size(), 2u);
  for (auto& f : screen().firework) EXPECT_FALSE(f->activeSelf());
  screen().FireWorkControl(true);
  for (auto& f : screen().firework) EXPECT_TRUE(f->activeSelf());
  screen().FireWorkControl(false);
  for (auto& f : screen().firework) EXPECT_FALSE(f->activeSelf());
}

struct WayOn {
  const char* button;
  const char* scene;  // where it leads from level 1
  bool fades;
};

class WinButtonTest : public WinControllerTest, public ::testing::WithParamInterface<WayOn> {};

// Whatever paused the game or muted the music, each way on starts the game again and leaves
// with the fireworks off.
TEST_P(WinButtonTest, LeadsOnWithTimeRunningMusicOnAndFireworksOff) {
  const WayOn& c = GetParam();
  game::SoundMusicManager::instance->MuteMusic(true);
  screen().FireWorkControl(true);
  h.Do("timescale 0");
  MuteChanges();
  Ref<GameObject> level = screen().gameObject().ref();
  h.Do(std::string("click ") + c.button);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(MuteChanges(), std::vector<bool>{false});
  for (auto& f : screen().firework) EXPECT_FALSE(f->activeSelf());
  float darkest = 0;
  for (int i = 0; i < 90 && level; ++i) {
    h.Do("frames 1");
    darkest = std::max(darkest, FadeAlpha());
  }
  EXPECT_FALSE(level);
  EXPECT_EQ(Scene(), c.scene);
  EXPECT_EQ(darkest > 0, c.fades);
}

INSTANTIATE_TEST_SUITE_P(Buttons, WinButtonTest,
                         ::testing::Values(WayOn{"btnNextScene", "2", true},
                                           WayOn{"btnRestart", "1", true},
                                           WayOn{"btnSelectLevel", "SelectLevel", false}),
                         [](const auto& info) { return std::string(info.param.button); });

nlohmann::json RatingCalls(testsupport::Harness& h) { return h.Report()["rating"]; }

// Each Next counts one win toward the rating prompt, and the third shows it; the other ways on
// count nothing.
TEST_F(WinControllerTest, NextCountsAWinForTheRatingPromptWhichShowsOnTheThird) {
  RatingCalls(h);
  h.Do("click btnRestart\nseconds 1\nclick btnSelectLevel\nseconds 0.2");
  EXPECT_EQ(RatingCalls(h), nlohmann::json::array());
  for (int win = 1; win <= 3; ++win) {
    h.Do("scene 1\nframes 2\nclick btnNextScene");
    nlohmann::json calls = RatingCalls(h);
    ASSERT_GE(calls.size(), 2u) << "win " << win;
    EXPECT_EQ(calls[0], (nlohmann::json{{"call", "LogEvent"}, {"value", "win"}}));
    EXPECT_EQ(calls[1]["call"], "ShouldShow");
    EXPECT_EQ(RatingPrompt::IsShowing(), win == 3) << "win " << win;
    h.Do("seconds 1.5");
    EXPECT_EQ(Scene(), "2") << "the way on does not wait for the prompt";
  }
}

// The restart covers the screen for half a second of game time, then loads the level at once.
TEST_F(WinControllerTest, RestartReloadsTheLevelHalfASecondAfterThePress) {
  Ref<GameObject> level = screen().gameObject().ref();
  h.Do("click btnRestart\nframes 29");
  EXPECT_EQ(FadeAlpha(), 1) << "covered";
  h.Do("frames 1");
  EXPECT_TRUE(level) << "the load is asked for at 0.5 s and comes at the next frame's start";
  EXPECT_LT(FadeAlpha(), 1) << "clearing again, as the new level will";
  h.Do("frames 1");
  EXPECT_FALSE(level);
  EXPECT_EQ(Scene(), "1");
}

// Next covers the screen for half a second of game time too, then loads the next level in the
// background: this one stays on for the frames the load takes.
TEST_F(WinControllerTest, NextLoadsTheNextLevelInTheBackgroundHalfASecondAfterThePress) {
  Ref<GameObject> level = screen().gameObject().ref();
  h.Do("click btnNextScene\nframes 29");
  EXPECT_EQ(FadeAlpha(), 1) << "covered";
  h.Do("frames 1");
  EXPECT_LT(FadeAlpha(), 1) << "the load is asked for at 0.5 s, as the screen clears";
  h.Do("frames 1");
  EXPECT_TRUE(level) << "still loading";
  h.Do("frames 1");
  EXPECT_FALSE(level);
  EXPECT_EQ(Scene(), "2");
}

}  // namespace
