#include "game/menus/button_play_main.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/prefs.h"
#include "tests/game/menus/menu_fixture.h"

using namespace engine;
using namespace menutest;

namespace {

constexpr int kLevels = 8;

class PlayTest : public MenuTest {
 protected:
  // The main menu first, then levels "1" to "8", as in the game's build order.
  PlayTest() {
    AddScene("MainMenu", [] {
      AddMusic();
      GameObject& play = GameObject::CreateWith<RectTransform>("btnPlay");
      play.AddComponent<Button>();
      play.AddComponent<game::ButtonPlayMain>();
    });
    for (int n = 1; n <= kLevels; ++n) AddScene(std::to_string(n), [this, n] { ++builds[n]; });
    Load("MainMenu");
    Frames(1);
  }
  int builds[kLevels + 1] = {};

  static Button& Play() { return *GameObject::Find("btnPlay")->GetComponent<Button>(); }
  // Clicks Play and runs frames until the scene changes (or a second has passed).
  void ClickAndWait() {
    Play().Click();
    for (int i = 0; i < 60 && ActiveScene() == "MainMenu"; ++i) Frames(1);
  }
};

TEST_F(PlayTest, ANewPlayerStartsLevelOneAndLevelOneIsStored) {
  ASSERT_FALSE(PlayerPrefs::HasKey("lvSave"));
  ClickAndWait();
  EXPECT_EQ(ActiveScene(), "1");
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 1);
  EXPECT_EQ(WarningsOrErrors(), 0);
}

TEST_F(PlayTest, PlayContinuesWithTheLastLevelEnteredNotTheHighestUnlocked) {
  PlayerPrefs::SetInt("lvSave", 7);
  ClickAndWait();
  EXPECT_EQ(ActiveScene(), "7");
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 7);
  EXPECT_EQ(WarningsOrErrors(), 0);
}

TEST_F(PlayTest, TheLevelLoadsAsynchronouslyAfterTheClick) {
  PlayerPrefs::SetInt("lvSave", 3);
  Play().Click();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu") << "still loading";
  Frames(3);
  EXPECT_EQ(ActiveScene(), "3");
}

TEST_F(PlayTest, PlayUnpausesAndUnmutesBeforeTheLoadStarts) {
  Time::SetTimeScale(0);
  ASSERT_TRUE(MusicMuted());
  Play().Click();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(MusicMuted());
  Frames(4);
  EXPECT_EQ(ActiveScene(), "1");
}

TEST_F(PlayTest, SeveralClicksChangeTheSceneOnce) {
  PlayerPrefs::SetInt("lvSave", 2);
  for (int i = 0; i < 3; ++i) Play().Click();
  Frames(10);
  EXPECT_EQ(ActiveScene(), "2");
  EXPECT_EQ(builds[2], 1);
  EXPECT_EQ(WarningsOrErrors(), 0);
}

struct BadValue {
  const char* name;
  std::function<void()> store;
  const char* logged;  // part of the log line naming what was found
  bool missingScene;   // whether the engine was asked for a scene that does not exist
};

class BadLevelTest : public PlayTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadLevelTest, AStoredValueThatNamesNoLevelStartsLevelOneAndIsLogged) {
  GetParam().store();
  ClickAndWait();
  EXPECT_EQ(ActiveScene(), "1");
  EXPECT_TRUE(log.Contains("names no level")) << GetParam().name;
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().name;
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 1) << "mended, so the next Play needs no repair";
  // Only a number that could be a level is looked for, and the engine says when it is not there.
  EXPECT_EQ(log.Contains("couldn't be loaded"), GetParam().missingScene);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadLevelTest,
    ::testing::Values(
        BadValue{"Zero", [] { PlayerPrefs::SetInt("lvSave", 0); }, "holds 0", false},
        BadValue{"Negative", [] { PlayerPrefs::SetInt("lvSave", -4); }, "holds -4", false},
        BadValue{"PastTheLastLevel", [] { PlayerPrefs::SetInt("lvSave", 9); }, "holds 9", true},
        BadValue{"AFloat", [] { PlayerPrefs::SetFloat("lvSave", 3.5f); }, "not a whole number",
                 false},
        BadValue{"AText", [] { PlayerPrefs::SetString("lvSave", "3"); }, "not a whole number",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
