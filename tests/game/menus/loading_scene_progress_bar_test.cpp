/*
 * Plays the loading screen frame by frame and checks its timeline: the bar fills, the panel gives
 * way to the character, the character zooms, and the main menu loads. The fixture builds a small
 * stand-alone scene, loads it in its constructor and keeps references to the bar, the panel and
 * the character. Time moves only through Frames, at 1/60 s a frame, so the expected values rest on
 * the number of frames run since the load.
 */
#include "game/menus/loading_scene_progress_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/menus/menu_fixture.h"

using namespace engine;
using namespace menutest;

namespace {

class LoadingTest : public MenuTest {
 protected:
  LoadingTest() {
    // Scenes have to be registered before Load can find them by name. The builder runs at the
    // load, so the objects exist only after that.
    AddScene("Loading", [] {
      GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
      canvas.AddComponent<Canvas>();
      GameObject& panel = GameObject::CreateWith<RectTransform>("LoadingPanel");
      panel.transform().SetParent(&canvas.transform(), false);
      GameObject& bar = GameObject::CreateWith<RectTransform>("Bar");
      bar.transform().SetParent(&panel.transform(), false);
      auto& fill = bar.AddComponent<Image>();
      fill.filled = true;
      fill.SetFillAmount(0.6f);  // whatever the scene says, the bar starts empty
      GameObject& character = GameObject::CreateWith<RectTransform>("Character");
      character.transform().SetParent(&canvas.transform(), false);
      auto& animator = character.AddComponent<Animator>();
      // The single transition lets the "zoom" trigger take the animator from idle to zoom.
      animator.states = {{"idle", 0, ""}, {"zoom", 0, ""}};
      animator.transitions = {{"zoom", "idle", "zoom"}};
      character.SetActive(false);
      auto& loading = canvas.AddComponent<game::LoadingSceneProgressBar>();
      loading.skeletonUI = character.ref();
      loading.progressBar = bar.ref();
      loading.loadingScene = panel.ref();
    });
    // The menu scene has no objects. Its builder only counts, which shows whether the load
    // happened once or more often.
    AddScene("MainMenu", [this] { ++menuBuilds; });
    Load("Loading");
    bar = RefOf(GameObject::Find("Bar")->GetComponent<Image>());
    character = FindObjectOfType<game::LoadingSceneProgressBar>()->skeletonUI;  // inactive: no Find
    panel = RefOf(GameObject::Find("LoadingPanel"));
  }
  // Counts triggers fired instead of looking at the state, so a second trigger would show even if
  // the animator already stood in zoom.
  int Zooms() const {
    const auto& history = character->GetComponent<Animator>()->triggerHistory();
    return static_cast<int>(std::count(history.begin(), history.end(), "zoom"));
  }

  Ref<Image> bar;
  Ref<GameObject> character;
  Ref<GameObject> panel;
  int menuBuilds = 0;
};

TEST_F(LoadingTest, TheBarFillsATenthEveryFifthOfASecond) {
  Frames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.1f) << "at once";
  // A fifth of a second is 12 frames, so step n falls on frame 1 + 12 * (n - 1): step 2 on frame
  // 13, step 10 on frame 109. Checking after 11 frames and again after the 12th pins each step to
  // its exact frame.
  for (int step = 2; step <= 10; ++step) {
    Frames(11);
    EXPECT_FLOAT_EQ(bar->fillAmount(), (step - 1) / 10.0f) << "just before step " << step;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), step / 10.0f) << "at " << (step - 1) * 0.2f << " s";
  }
  // EXPECT_EQ leaves no rounding margin here, unlike EXPECT_FLOAT_EQ in the loop: a value a hair
  // off 1 would fail.
  EXPECT_EQ(bar->fillAmount(), 1.0f) << "exactly full at 1.8 s";
  EXPECT_TRUE(panel->activeSelf());
  Frames(1);
  EXPECT_FALSE(panel->activeSelf()) << "the character is shown on the next frame";
  EXPECT_TRUE(character->activeSelf());
}

TEST_F(LoadingTest, TheCharacterZoomsOnce4Point2SecondsLaterAndOneLoadFollows3SecondsAfter) {
  Frames(1 + 9 * 12 + 1);  // full, and the character shown
  ASSERT_TRUE(character->activeSelf());
  // 251 frames are 4.183 s, one short of the 252 that make 4.2 s.
  Frames(4 * 60 + 11);
  EXPECT_EQ(Zooms(), 0);
  Frames(1);
  EXPECT_EQ(Zooms(), 1);
  EXPECT_EQ(character->GetComponent<Animator>()->currentState(), "idle") << "taken next frame";
  Frames(1);
  EXPECT_EQ(character->GetComponent<Animator>()->currentState(), "zoom");
  // One frame has already passed since the trigger, so 179 more make the 180 frames of 3 s.
  Frames(3 * 60 - 1);
  EXPECT_EQ(ActiveScene(), "Loading") << "the load is asked for 3 s after the zoom";
  EXPECT_EQ(Zooms(), 1) << "the closing sequence started once";
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu") << "and happens at the next frame's start";
  EXPECT_EQ(menuBuilds, 1);
  // Ten more seconds would bring out a second load.
  Frames(600);
  EXPECT_EQ(menuBuilds, 1);
  EXPECT_EQ(WarningsOrErrors(), 0);
}

TEST_F(LoadingTest, TheWholeScreenWaitsWhileTheGameIsPaused) {
  Frames(1);
  Time::SetTimeScale(0);
  // Unpaused, the whole sequence takes about 1.8 + 4.2 + 3 = 9 s, so 20 s of paused frames would
  // carry it well past the scene change if any of its waits ran on real time.
  Frames(20 * 60);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.1f);
  EXPECT_EQ(ActiveScene(), "Loading");
}

}  // namespace
