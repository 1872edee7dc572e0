// The back button (Escape on the desktop) on every screen: it goes back one screen, and only the
// first screen ends the game.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/level_builder.h"
#include "game/level/player_anim_controller.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// A card that is put away counts as not shown: the tests ask only whether Find still returns it.
bool Shown(std::string_view name) { return GameObject::Find(name) != nullptr; }

class BackButtonTest : public ::testing::Test {
 protected:
  BackButtonTest() { Debug::SetTerminalEnabled(false); }
  // The time scale and the terminal switch are static, so they outlive the harness: a test that
  // ends on the pause card would otherwise leave the next one at time scale 0.
  ~BackButtonTest() override {
    Time::SetTimeScale(1);
    Debug::SetTerminalEnabled(true);
  }
  Harness h;
};

TEST_F(BackButtonTest, InALevelItOpensThePauseCardAndFromThereResumes) {
  // Play is clicked first so that there is a run to go on with; the isMoving check after the
  // resume depends on it.
  h.Do("scene 1\nclick btnPlay\nframes 5");
  ASSERT_FALSE(Shown("PausePanel"));
  h.Do("back");
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("btnResume"));
  // If the same press were heard again in one of these frames, it would act as the second back
  // does below and set the time scale to 1.
  h.Do("frames 3");
  EXPECT_EQ(Time::timeScale(), 0) << "one press is heard in one frame only";
  h.Do("back");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_TRUE(h.Find<game::PlayerAnimController>().isMoving) << "the run goes on";
  EXPECT_FALSE(h.engine.quitRequested());
}

TEST_F(BackButtonTest, InTheMainMenuItAsksBeforeQuittingAndStayPutsTheCardAway) {
  h.Do("scene MainMenu");
  EXPECT_FALSE(Shown("pnlQuit")) << "the card waits for back";
  h.Do("back");
  ASSERT_TRUE(Shown("pnlQuit"));
  EXPECT_EQ(h.Object("Title").GetComponent<Text>()->text, "Pawpath");
  EXPECT_EQ(GameObject::Find("pnlQuit")->GetComponentInChildren<Text>()->text, "Quit Pawpath?");
  h.Do("click btnStay\nframes 1");
  EXPECT_FALSE(Shown("pnlQuit"));
  h.Do("back");
  ASSERT_TRUE(Shown("pnlQuit"));
  // The card is open again here, so this back must act as Stay does and not as a second request to
  // quit.
  h.Do("back");
  EXPECT_FALSE(Shown("pnlQuit")) << "back on the open card puts it away";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_FALSE(h.engine.quitRequested());
}

TEST_F(BackButtonTest, QuitOnTheCardAsksTheGameToEnd) {
  h.Do("scene MainMenu\nback");
  // Opening the card is not yet a request; only the click on btnQuit makes it.
  EXPECT_FALSE(h.engine.quitRequested());
  h.Do("click btnQuit");
  EXPECT_TRUE(h.engine.quitRequested());
}

TEST_F(BackButtonTest, ThePlayButtonUnderTheOpenCardTakesNoTap) {
  // Ten frames give a scene load time to show, had the tap reached btnPlay beneath the card.
  h.Do("scene MainMenu\nback\ntap btnPlay\nframes 10");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(BackButtonTest, OnTheLoadingScreenItQuitsAtOnce) {
  h.Do("start");
  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_FALSE(h.engine.quitRequested());
  h.Do("back");
  EXPECT_TRUE(h.engine.quitRequested());
}

TEST_F(BackButtonTest, TheDriverStopsItsScriptWhenTheGameQuits) {
  // The last command would leave scene 0 if it ran, so the build index shows where the script
  // stopped.
  h.Do("start\nback\nscene MainMenu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0) << "nothing runs after the quit";
  EXPECT_NE(h.output().find("{\"quit\":true}"), std::string::npos) << h.output();
}

TEST_F(BackButtonTest, TheLevelsMenuButtonOnThePauseCardLeadsToTheLevelSelect) {
  h.Do("scene 1\nback\nframes 1\nclick btnBackGame\nframes 10");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "SelectLevel");
  // The pause set the time scale to 0, and leaving by this button has to lift it too, or the level
  // select would open frozen.
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BackButtonTest, ABrokenLevelShowsItsMessageWithAWayBackToTheMenu) {
  // The path names no file, so building the level fails inside the scene's own build function.
  h.engine.RegisterScene("broken", [] { content::BuildLevelScene("/nonexistent/level9.txt"); });
  h.Do("scene broken");
  EXPECT_TRUE(Shown("Message"));
  ASSERT_TRUE(Shown("btnMenu"));
  h.Do("tap btnMenu\nframes 10");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

}  // namespace
