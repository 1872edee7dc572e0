// The lose panel: nothing opens it by code, so the tests show it as the scene's wiring would.

#include "game/results/lose_controller.h"

#include <gtest/gtest.h>

#include "game/audio/sound_music_manager.h"
#include "tests/game/results/result_screen_fixture.h"

using namespace engine;
using game::LoseController;

namespace {

// Every test starts with the panel already shown. The fixture looks it up with the flag that
// includes inactive objects, as the plain lookup has just proved it can't be found otherwise.
class LoseControllerTest : public wintest::ResultScreenTest {
 protected:
  LoseControllerTest() {
    h.Do("scene 1\nframes 40");
    EXPECT_FALSE(FindObjectOfType<LoseController>()) << "shut until the scene shows it";
    FindObjectOfType<LoseController>(true)->gameObject().SetActive(true);
    h.Do("frames 1");
  }
  LoseController& screen() { return h.Find<LoseController>(); }
};

TEST_F(LoseControllerTest, PlayAgainWhilePausedReloadsHalfASecondLaterWithTheMusicOn) {
  // Mute and pause come first so that the press has something to undo. The bare MuteChanges() call
  // drops this mute from the report, leaving just the press's own change.
  game::SoundMusicManager::instance->MuteMusic(true);
  h.Do("timescale 0");
  MuteChanges();
  // The scene is named "1" before and after a reload, so the panel object's death is what proves
  // the level was loaded again.
  Ref<GameObject> level = screen().gameObject().ref();
  ASSERT_TRUE(screen().btnReset->Click());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(MuteChanges(), std::vector<bool>{false});
  h.Do("frames 29");
  EXPECT_EQ(FadeAlpha(), 1) << "covered";
  h.Do("frames 1");
  EXPECT_TRUE(level) << "the load is asked for at 0.5 s and comes at the next frame's start";
  h.Do("frames 1");
  EXPECT_FALSE(level);
  EXPECT_EQ(Scene(), "1");
}

TEST_F(LoseControllerTest, BackToTheLevelSelectShowsNoFade) {
  game::SoundMusicManager::instance->MuteMusic(true);
  h.Do("timescale 0");
  MuteChanges();
  ASSERT_TRUE(screen().btnSelectLv->Click());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(MuteChanges(), std::vector<bool>{false});
  for (int i = 0; i < 30 && Scene() == "1"; ++i) {
    EXPECT_EQ(FadeAlpha(), 0);
    h.Do("frames 1");
  }
  EXPECT_EQ(Scene(), "SelectLevel");
}

TEST_F(LoseControllerTest, GoingAwayTakesItsPlayAgainListenerWithIt) {
  // Taken before the controller goes, since screen() could not find it afterwards.
  Button& reset = *screen().btnReset;
  int listeners = reset.onClick.listenerCount();
  Destroy(screen());
  h.Do("frames 1");
  EXPECT_EQ(reset.onClick.listenerCount(), listeners - 1);
  Ref<GameObject> level = reset.gameObject().ref();
  reset.Click();
  // Longer than the half second, 30 frames, that a working press needs to reload.
  h.Do("frames 40");
  EXPECT_TRUE(level) << "a press does nothing any more";
}

}  // namespace
