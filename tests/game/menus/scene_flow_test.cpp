// The shipped scene flow, end to end: loading screen, main menu, Play, the level.

#include <gtest/gtest.h>

#include <string>

#include "game/menus/fade_scene_controller.h"
#include "game/menus/scene_names.h"
#include "game/progress/catalogues.h"
#include "platform/prefs.h"
#include "platform/skeleton_graphic.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// Checks the order of the scenes and walks a player from the loading screen into a level, running
// driver scripts and reading the objects and the report they leave. The waits in the long walk add
// up within one Harness, so changing one shifts the checks after it. The last test runs two
// harnesses in turn on one data folder to stand for two runs of the game.
TEST(SceneFlowTest, TheLoadingScreenComesFirstThenTheMenuThenEveryLevelInOrder) {
  Harness h;
  EXPECT_EQ(h.engine.SceneNameAt(0), game::kLoadingSceneName);
  EXPECT_EQ(h.engine.SceneNameAt(1), game::kMainMenuSceneName);
  int levels = game::Catalogues::Levels().LevelCount();
  ASSERT_GT(levels, 0);
  int first = h.engine.BuildIndexOf("1");
  for (int n = 1; n <= levels; ++n) {
    // Level scenes are named by their number and must sit side by side: if level 1 were at index
    // 2, level 3 would have to be at 4.
    EXPECT_EQ(h.engine.BuildIndexOf(std::to_string(n)), first + n - 1) << "level " << n;
  }
}

TEST(SceneFlowTest, ANewPlayerGoesFromTheLoadingScreenThroughTheMenuIntoLevelOne) {
  Harness h;
  h.Do("scene Loading\nseconds 1");
  EXPECT_EQ(h.Report()["scene"], "Loading");
  EXPECT_NE(GameObject::Find("LoadingPanel"), nullptr);
  EXPECT_EQ(GameObject::Find("Runner"), nullptr) << "hidden while the bar fills";

  h.Do("seconds 1");
  EXPECT_EQ(GameObject::Find("LoadingPanel"), nullptr);
  auto* runner = h.Object("Runner").GetComponent<SkeletonGraphic>();
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->animationState().GetCurrent(0)->animation().name(), "idle");

  // This brings the total to 6.5 seconds, 1 + 1 + 4.5, with the Loading scene still up, so the
  // runner pointer taken from it can still be used.
  h.Do("seconds 4.5");
  EXPECT_EQ(h.Object("Runner").GetComponent<Animator>()->currentState(), "zoom");
  EXPECT_EQ(runner->animationState().GetCurrent(0)->animation().name(), "win1");
  EXPECT_GT(h.Object("Runner").transform().localScale().x, 1) << "it zooms towards the player";

  h.Do("seconds 3");
  nlohmann::json report = h.Report();
  EXPECT_EQ(report["scene"], "MainMenu");
  EXPECT_EQ(report["buildIndex"], 1);
  ASSERT_TRUE(game::FadeSceneController::instance);
  EXPECT_EQ(game::FadeSceneController::instance->pnlFadeScene->color.a, 0) << "the menu shows";

  h.Do("tap btnPlay\nframes 3");
  report = h.Report();
  EXPECT_EQ(report["scene"], "1");
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 1);
  for (const auto& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST(SceneFlowTest, PlayContinuesWithTheLevelLastEnteredOnTheNextRun) {
  testsupport::DataFolder folder;
  {
    // The inner scope ends the first run before the second starts, while the folder outlives both
    // and carries the saved level over.
    Harness first(folder.path());
    first.Do("scene 3\nframes 2");
  }
  Harness next(folder.path());
  next.Do("scene MainMenu\ntap btnPlay\nframes 3");
  EXPECT_EQ(next.Report()["scene"], "3");
}

}  // namespace
