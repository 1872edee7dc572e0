/*
 * Checks the two ways a menu changes scene: a button that loads its named scene asynchronously,
 * and a canvas call that waits a tenth of a second of game time first. The fixture's main menu
 * holds both, plus a muted music track, and its target scene counts how often it is built. A test
 * sets the target if it needs another, calls Open, acts, then steps frames and watches which scene
 * is active.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/load_scene_controller.h"
#include "game/menus/main_canvas_controller.h"
#include "tests/game/menus/menu_fixture.h"

using namespace engine;
using namespace menutest;

namespace {

class SceneChangeTest : public MenuTest {
 protected:
  SceneChangeTest() {
    AddScene("MainMenu", [this] {
      AddMusic();
      GameObject& button = GameObject::CreateWith<RectTransform>("btnLevels");
      button.AddComponent<Button>();
      // The target is read when the scene is built, not when it is registered, so a test can
      // change it up to the call to Open.
      button.AddComponent<game::LoadSceneController>().nameScene = target;
      GameObject::Create("Canvas").AddComponent<game::MainCanvasController>();
    });
    AddScene("SelectLevel", [this] { ++selectBuilds; });
  }
  // The one frame after the load gives the components their first frame before a test presses
  // anything.
  void Open() {
    Load("MainMenu");
    Frames(1);
  }
  // Looks the button up by name on each call, so it works only while the main menu is the active
  // scene.
  static Button& LevelsButton() { return *GameObject::Find("btnLevels")->GetComponent<Button>(); }
  static game::MainCanvasController& Canvas() {
    return *GameObject::Find("Canvas")->GetComponent<game::MainCanvasController>();
  }

  std::string target = "SelectLevel";
  int selectBuilds = 0;
};

TEST_F(SceneChangeTest, AButtonLoadsItsSceneUnpausedWithTheMusicOn) {
  Open();
  // Paused after opening, so the scale of 1 below can only come from the click.
  Time::SetTimeScale(0);
  LevelsButton().Click();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(MusicMuted());
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu") << "an asynchronous load takes a few frames";
  Frames(3);
  EXPECT_EQ(ActiveScene(), "SelectLevel");
  EXPECT_EQ(selectBuilds, 1);
  EXPECT_EQ(WarningsOrErrors(), 0);
}

TEST_F(SceneChangeTest, AButtonForASceneThatIsNotInTheGameLogsAndStays) {
  // Has to come before Open, which builds the button with this name.
  target = "Shop";
  Open();
  LevelsButton().Click();
  Frames(10);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_TRUE(log.Contains("Scene 'Shop' couldn't be loaded"));
}

TEST_F(SceneChangeTest, ADelayedChangeWaitsATenthOfASecondOfGameTime) {
  Open();
  Time::SetTimeScale(0);
  Canvas().LoadNameScene("SelectLevel");
  EXPECT_EQ(Time::timeScale(), 1);
  Frames(5);  // 0.083 s
  EXPECT_EQ(ActiveScene(), "MainMenu");
  Frames(1);  // 0.1 s: the load is asked for, and happens at the next frame's start
  EXPECT_EQ(ActiveScene(), "MainMenu");
  Frames(1);
  EXPECT_EQ(ActiveScene(), "SelectLevel");
}

TEST_F(SceneChangeTest, ADelayedChangeStandsStillWhileTheGameIsPausedAgain) {
  Open();
  Canvas().LoadNameScene("SelectLevel");
  // The pause follows the call because LoadNameScene itself sets the time scale back to 1.
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  Time::SetTimeScale(1);
  // Six frames complete the tenth of a second and a seventh performs the load; the eighth is
  // spare.
  Frames(8);
  EXPECT_EQ(ActiveScene(), "SelectLevel");
}

}  // namespace
