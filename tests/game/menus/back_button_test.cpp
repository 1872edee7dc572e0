// The back button (Escape on the desktop) on every screen: it closes the topmost open card, and
// with none open goes back one screen; only the first screen ends the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/level_format/level_file.h"
#include "content/stage/level_builder.h"
#include "content/stage/test_stage.h"
#include "game/level/hint_controller.h"
#include "game/level/player_anim_controller.h"
#include "game/menus/back_card.h"
#include "game/menus/fade_scene_controller.h"
#include "game/ui_motion/ui_tween.h"
#include "platform/rating.h"
#include "platform/text_entry.h"
#include "tests/game/results/win_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tools/levelcheck/level_hint.h"

using namespace engine;
using testsupport::Harness;

namespace {

// A card that is put away counts as not shown: the tests ask only whether Find still returns it.
bool Shown(std::string_view name) { return GameObject::Find(name) != nullptr; }

class BackButtonTest : public ::testing::Test {
 protected:
  BackButtonTest() { Debug::SetTerminalEnabled(false); }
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

// ---- One press of back in every state of every screen ----

// The cards open now, by their objects' names, the rating prompt's card as "RatingPrompt":
// whatever is drawn, seen or not, counts, so a card opened under another one shows here.
std::vector<std::string> OpenCards() {
  std::vector<std::string> open;
  for (game::BackCard* card : FindObjectsOfType<game::BackCard>()) {
    if (card->IsOpen()) open.push_back(std::string(card->gameObject().name()));
  }
  if (RatingPrompt::IsShowing()) open.push_back("RatingPrompt");
  std::sort(open.begin(), open.end());
  return open;
}

using Arrange = std::function<void(Harness&)>;

Arrange Script(std::string script) {
  return [script](Harness& h) { h.Do(script); };
}

// A level won through its solution, then game time up to `seconds` from the goal contact.
Arrange WonLevelOne(std::string seconds) {
  return [seconds](Harness& h) {
    wintest::PlayToWin(h, 1);
    h.Do("seconds " + seconds);
  };
}

// The test stage as level 101, the runner walking into its spike; `underTheFade` waits on until
// the death's fade has begun to cover the screen.
Arrange DeathOnTheSpike(bool underTheFade) {
  return [underTheFade](Harness& h) {
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.Do("scene 101\nframes 40 0.02\nteleport Player 12 0\nclick btnPlay");
    auto& runner = h.Find<game::PlayerAnimController>();
    for (int i = 0; i < 300 && !runner.isDie; ++i) h.Do("frames 1 0.02");
    ASSERT_TRUE(runner.isDie);
    auto darkening = [] { return game::FadeSceneController::instance->darkening(); };
    for (int i = 0; i < 300 && underTheFade && !darkening(); ++i) h.Do("frames 1 0.02");
    ASSERT_EQ(darkening(), underTheFade);
  };
}

// Level 1 after a death, its hint pressed: the button thinks while the checker runs beside it.
Arrange HintThinking() {
  return [](Harness& h) {
    levelcheck::OfferHintsFromTheChecker({testsupport::GameBinary(), 1});
    h.Do(
        "scene 1\nframes 40\nclick btnPlay\nwait report /runner/isDie = true\nseconds 5\nclick "
        "btnHint");
    ASSERT_EQ(h.Find<game::HintController>().state(), game::HintController::State::Thinking);
  };
}

struct BackCase {
  const char* name;
  Arrange arrange;     // up to the frame before the press
  std::string settle;  // driver commands after it, for what the press started to run out
  const char* scene;   // the active scene afterwards
  std::vector<std::string> open;
  float timeScale;
  bool quits = false;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackEverywhereTest : public BackButtonTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackEverywhereTest, ClosesTheTopmostCardOrGoesBackAndNeverOpensACardUnderAnother) {
  const BackCase& c = GetParam();
  c.arrange(h);
  ASSERT_FALSE(HasFatalFailure());
  h.Do("back");
  if (!c.settle.empty()) h.Do(c.settle);
  EXPECT_EQ(h.engine.quitRequested(), c.quits);
  EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
  EXPECT_EQ(OpenCards(), c.open);
  EXPECT_EQ(Time::timeScale(), c.timeScale);
  EXPECT_FALSE(TextEntry::asking()) << "back leaves no typing open";
}

// A card's hide still running when back comes again: the second press must not start it again
// (played twice, the hide runs backwards and the card pops up before it goes).
TEST_F(BackButtonTest, ASecondPressWhileTheSettingsCardHidesLeavesTheHideAlone) {
  h.Do("scene MainMenu\nclick btnSettings\nframes 30\nback\nframes 3");
  GameObject& card = *h.Object("pnlSettings").GetComponent<game::UITween>()->target;
  const float hiding = card.transform().localScale().x;
  ASSERT_LT(hiding, 1);
  h.Do("back\nframes 1");
  EXPECT_LT(card.transform().localScale().x, hiding) << "still shrinking";
  EXPECT_FALSE(Shown("pnlQuit"));
  h.Do("frames 30");
  EXPECT_FALSE(Shown("pnlSettings"));
  EXPECT_EQ(card.transform().localScale().x, 0);
}

const std::string kMenu = "scene MainMenu\n";
const std::string kSettingsOpen = kMenu + "click btnSettings\nframes 30\n";
const std::string kLevelOne = "scene 1\nframes 40\n";  // the entry fade has cleared
const std::string kGiftLevel = "network on\nscene 10\nframes 40\n";

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, BackEverywhereTest,
    ::testing::Values(
        BackCase{"LoadingScreen", Script("start"), "", "Loading", {}, 1, true},
        BackCase{"MainMenuWithNothingOpen", Script(kMenu), "frames 1", "MainMenu", {"pnlQuit"}, 1},
        BackCase{"MainMenuShop",
                 Script(kMenu + "click btnShop\nframes 1"),
                 "frames 1",
                 "MainMenu",
                 {},
                 1},
        BackCase{"MainMenuSettings", Script(kSettingsOpen), "frames 30", "MainMenu", {}, 1},
        BackCase{"MainMenuQuitCard", Script(kMenu + "back"), "frames 1", "MainMenu", {}, 1},
        // "Later": the settings card it was asked from stays.
        BackCase{"MainMenuRatingCardOverSettings",
                 Script(kSettingsOpen + "click btnRateUs"),
                 "frames 1",
                 "MainMenu",
                 {"pnlSettings"},
                 1},
        BackCase{
            "LevelSelect", Script("scene SelectLevel\nframes 30"), "frames 60", "MainMenu", {}, 1},
        // The draft stays for the next open of the editor (the editor's own tests).
        BackCase{"EditorWithNothingOpen",
                 Script("scene Editor\nframes 30"),
                 "frames 60",
                 "MainMenu",
                 {},
                 1},
        // Back while a tutorial line is typed takes the typing away; the card stays.
        BackCase{"EditorTypingATutorialLine",
                 Script("scene Editor\nframes 30\nclick btnLevel\nframes 5\nclick btnTutorial"),
                 "frames 5",
                 "Editor",
                 {"pnlLevel"},
                 1},
        BackCase{"EditorLevelCard",
                 Script("scene Editor\nframes 30\nclick btnLevel\nframes 5"),
                 "frames 30",
                 "Editor",
                 {},
                 1},
        BackCase{"MyLevelsCard",
                 Script("scene SelectLevel\nframes 30\nclick btnMyLevels\nframes 5"),
                 "frames 5",
                 "SelectLevel",
                 {},
                 1},
        BackCase{"MyLevelsDeleteOverTheCard",
                 Script("mylevels import " + content::ShippedLevelFiles().at(0) +
                        "\nscene MyLevels\nframes 5\nclick btnDeleteMyLevel\nframes 5"),
                 "frames 5",
                 "MyLevels",
                 {"pnlMyLevels"},
                 1},
        BackCase{
            "ClosingScreen", Script("scene Ending\nframes 30"), "frames 60", "MainMenu", {}, 1},
        BackCase{"LevelBeforePlay", Script(kLevelOne), "frames 1", "1", {"PausePanel"}, 0},
        BackCase{"LevelRunning",
                 Script(kLevelOne + "click btnPlay\nframes 10"),
                 "frames 1",
                 "1",
                 {"PausePanel"},
                 0},
        // The hint is no card: back pauses over it as over any level.
        BackCase{"HintThinking", HintThinking(), "frames 1", "1", {"PausePanel"}, 0},
        BackCase{"Paused",
                 Script(kLevelOne + "click btnPlay\nframes 10\nclick btnPause"),
                 "frames 1",
                 "1",
                 {},
                 1},
        // The win's dark turn: the screen is covered and the panel not yet grown.
        BackCase{"WinUnderTheFade", WonLevelOne("3.2"), "frames 1", "1", {}, 1},
        BackCase{"WinPanel", WonLevelOne("5"), "frames 60", "SelectLevel", {}, 1},
        BackCase{"GiftBox", Script(kGiftLevel), "frames 40", "10", {}, 1},
        // The driver's click reaches the pause button under the box: two cards, back takes the top.
        BackCase{"GiftBoxOverThePauseCard",
                 Script(kGiftLevel + "click btnPause"),
                 "frames 40",
                 "10",
                 {"PausePanel"},
                 0},
        BackCase{"GiftBoxWhileItsClaimRuns",
                 Script(kGiftLevel + "click btnClaim\nframes 5"),
                 "frames 40",
                 "10",
                 {"pnlGifBox"},
                 1},
        // Before the fade the death is in sight, and back pauses it as the pause button would.
        BackCase{"DeathInSight", DeathOnTheSpike(false), "frames 1", "101", {"PausePanel"}, 0},
        BackCase{"DeathUnderTheFade", DeathOnTheSpike(true), "frames 1", "101", {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
