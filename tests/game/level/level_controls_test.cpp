/*
 * Exercises the level's buttons by loading one stage under several scene names and clicking
 * through harness commands. The scene name matters because the controller reads it as the level
 * number, which decides the double-element button and whether start-up completes at all. After
 * each click the tests read the runner, the time scale, the listener counts or the active scene.
 * Where a reload matters, they hold a reference to the old runner's object and check whether it
 * has died.
 */
#include <gtest/gtest.h>

#include "content/stage/test_stage.h"
#include "game/level/player_anim_controller.h"
#include "game/level/scene_game_play_controller.h"
#include "tests/support/harness.h"

using namespace engine;
using game::PlayerAnimController;
using game::SceneGamePlayController;
using testsupport::Harness;

namespace {

class LevelControlsTest : public ::testing::Test {
 protected:
  LevelControlsTest() {
    // The same stage under other level numbers (past the shipped levels), and under a name that
    // is not a number.
    for (const char* name : {"10", "11", "12", "101", "Stage"}) {
      h.engine.RegisterScene(name, content::BuildTestStage);
    }
  }
  PlayerAnimController& runner() { return h.Find<PlayerAnimController>(); }
  Harness h;
};

struct DoubleElementCase {
  const char* level;
  bool real;
  bool fake;
};

class DoubleElementTest : public LevelControlsTest,
                          public ::testing::WithParamInterface<DoubleElementCase> {};

TEST_P(DoubleElementTest, TheLevelNumberDecidesWhichDoubleElementButtonShows) {
  // Levels 1 and 10 show neither button, 11 shows only the fake one and 12 only the real one, so
  // the cases sit on both sides of each change.
  const DoubleElementCase& c = GetParam();
  h.Do(std::string("scene ") + c.level);
  auto& controller = h.Find<SceneGamePlayController>();
  EXPECT_EQ(controller.btnX2Element->gameObject().activeSelf(), c.real);
  EXPECT_EQ(controller.btnx2ElementFake->gameObject().activeSelf(), c.fake);
}

INSTANTIATE_TEST_SUITE_P(Levels, DoubleElementTest,
                         ::testing::Values(DoubleElementCase{"1", false, false},
                                           DoubleElementCase{"10", false, false},
                                           DoubleElementCase{"11", false, true},
                                           DoubleElementCase{"12", true, false}),
                         [](const auto& info) { return std::string("level") + info.param.level; });

TEST_F(LevelControlsTest, ASceneNameThatIsNotANumberStopsTheControllerAtTheFormatError) {
  h.Do("scene Stage");
  EXPECT_TRUE(h.log.Contains("FormatError"));
  auto& controller = h.Find<SceneGamePlayController>();
  EXPECT_EQ(controller.cvMainGamePlay->renderMode, RenderMode::ScreenSpaceOverlay);
  // Equal counts mean no listener was added at run time: the error came before the buttons were
  // wired, which is why the click below does not start the run.
  EXPECT_EQ(controller.btnPlay->onClick.listenerCount(),
            controller.btnPlay->onClick.persistentListenerCount());
  h.Do("click btnPlay\nseconds 0.5");
  EXPECT_FALSE(runner().isMoving);
}

TEST_F(LevelControlsTest, StartPreparesTheUiLayerAndWiresEachButtonOnce) {
  h.Do("scene 101");
  auto& controller = h.Find<SceneGamePlayController>();
  EXPECT_EQ(controller.cvMainGamePlay->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(controller.cvMainGamePlay->worldCamera.get(), Camera::main());
  EXPECT_EQ(controller.playerAI.get(), &runner());
  for (auto* button : {&controller.btnPlay, &controller.btnPause, &controller.btnResume,
                       &controller.btnReset, &controller.btnRestart, &controller.btnBackGame}) {
    const Event<>& click = (*button)->onClick;
    // Subtracting the persistent listeners leaves those added by code, so bindings that come with
    // the stage do not upset the count. Two here would run a handler twice per click.
    EXPECT_EQ(click.listenerCount() - click.persistentListenerCount(), 1);
  }
}

TEST_F(LevelControlsTest, PlayWorksOncePerSceneLoad) {
  h.Do("scene 101\nclick btnPlay");
  EXPECT_TRUE(runner().isMoving);
  EXPECT_FALSE(h.Object("btnPlay").GetComponent<Button>()->interactable);
  // Stopping the runner by hand makes a second press visible: if it were still handled, the flag
  // would turn true again.
  runner().isMoving = false;
  h.Do("click btnPlay\nframes 3");
  EXPECT_FALSE(runner().isMoving);  // the second press did nothing
}

TEST_F(LevelControlsTest, PauseFreezesTheRunAndResumeGoesOn) {
  h.Do("scene 101\nclick btnPlay\nseconds 0.3\nclick btnPause");
  EXPECT_EQ(Time::timeScale(), 0);
  // Taken by value, so it keeps the position at the pause while the runner's transform stays live.
  Vector3 frozen = runner().transform().position();
  h.Do("seconds 2");
  EXPECT_EQ(runner().transform().position(), frozen);
  h.Do("click btnResume\nseconds 0.3");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_NE(runner().transform().position(), frozen);
}

// Measures real-time waits on the level while it is paused.
class RealTimeProbe : public Component {
 public:
  bool done = false;
  Sequence Wait() {
    co_await WaitForSecondsRealtime(0.5f);
    done = true;
  }
};

TEST_F(LevelControlsTest, PauseStopsGameTimeWaitsButNotRealTimeWaits) {
  // Position 12 sets the runner down by the spike, so the run ends in a death within the second
  // and its reload is already pending when the pause comes.
  h.Do("scene 101\nteleport Player 12 0\nclick btnPlay\nseconds 1");
  ASSERT_TRUE(runner().isDie);
  Ref<GameObject> level = runner().gameObject().ref();
  // The probe sits on the camera and its wait starts after the pause, so it can finish only if
  // real time still counts.
  auto& probe = h.Object("Main Camera").AddComponent<RealTimeProbe>();
  h.Do("click btnPause");
  probe.StartCoroutine(probe.Wait());
  h.Do("seconds 5");
  EXPECT_TRUE(probe.done);
  EXPECT_TRUE(level);  // the death's reload waits in game time: not reloaded while paused
  // A spike death reloads about 2.7 s of game time after it happens, so three more seconds are
  // enough once the game runs again.
  h.Do("click btnResume\nseconds 3");
  EXPECT_FALSE(level);
}

class LeaveButtonTest : public LevelControlsTest,
                        public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(LeaveButtonTest, RestoresTimeScaleOneAndReloadsWhereItShould) {
  auto [button, reloads] = GetParam();
  h.Do("scene 101\nclick btnPlay\nclick btnPause");
  // The reference turns false when its object is destroyed. The scene name cannot show a reload,
  // because the level comes back under the same name.
  Ref<GameObject> before = runner().gameObject().ref();
  h.Do(std::string("click ") + button);
  // Checked before any frame is stepped, so the click itself must restore the scale; a paused
  // scale would otherwise carry over into the next scene.
  EXPECT_EQ(Time::timeScale(), 1);
  h.Do("frames 1");
  EXPECT_EQ(!before, reloads);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "101");
  if (reloads) {
    EXPECT_FALSE(runner().isMoving);
  }
}

// The back button is expected to leave the level standing one frame after the click, unlike the
// two that reload it.
INSTANTIATE_TEST_SUITE_P(Buttons, LeaveButtonTest,
                         ::testing::Values(std::pair{"btnReset", true},
                                           std::pair{"btnRestart", true},
                                           std::pair{"btnBackGame", false}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(LevelControlsTest, PlayHidesTheTutorialPanelFoundAtStart) {
  // The tagged object is created while the scene is being built, so it exists by the time the
  // controller looks for it at start.
  h.engine.RegisterScene("103", [] {
    content::BuildTestStage();
    GameObject::Create("Tutorial").SetTag("pnlTutorial");
  });
  h.Do("scene 103\nclick btnPlay");
  EXPECT_EQ(GameObject::FindWithTag("pnlTutorial"), nullptr);
}

TEST_F(LevelControlsTest, DestroyingTheControllerRemovesItsListeners) {
  h.Do("scene 101");
  auto& controller = h.Find<SceneGamePlayController>();
  // Taken before the controller is destroyed, because the button is reached through it but lives
  // on without it.
  Button& play = *controller.btnPlay;
  play.onClick.AddPersistentListener([] {});  // a content binding that must stay
  Destroy(controller);
  // Destruction is deferred, so a frame has to pass before the listeners are counted.
  h.Do("frames 1");
  // One listener in total and one persistent leaves none added by the controller, while the
  // content's binding is still there.
  EXPECT_EQ(play.onClick.listenerCount(), 1);
  EXPECT_EQ(play.onClick.persistentListenerCount(), 1);
}

}  // namespace
