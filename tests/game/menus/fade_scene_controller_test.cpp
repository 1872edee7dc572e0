/*
 * Steps fades frame by frame and compares the panel's alpha with the value worked out for that
 * frame. The controller behind the static instance supplies the fade sequences, but a separate
 * Caller object runs them, so a fade lives only as long as its caller. Each test loads a scene
 * and, before it uses the panel, runs one frame, because the controller looks up its image then
 * and not on waking. Other tests cover which controller holds the instance when scenes change.
 */
#include "game/menus/fade_scene_controller.h"

#include <gtest/gtest.h>

#include "tests/game/menus/menu_fixture.h"

using namespace engine;
using namespace menutest;
using game::FadeSceneController;

namespace {

// The channels differ from each other and from black and white, so a fade that touched more than
// alpha would show.
constexpr Color kInk = Color::FromBytes(20, 10, 40);

// Starts fades as the game's screens do: on an object of its own.
struct Starter : Component {};

class FadeTest : public MenuTest {
 protected:
  // A scene with a fade panel at the given alpha and an object that starts fades.
  int AddFadeScene(const std::string& name, float alpha, bool withImage = true) {
    return AddScene(name, [=] {
      GameObject& panel = GameObject::CreateWith<RectTransform>("FadePanel");
      if (withImage) {
        auto& image = panel.AddComponent<Image>();
        image.color = kInk;
        image.color.a = alpha;
      }
      panel.AddComponent<FadeSceneController>();
      GameObject::Create("Caller").AddComponent<Starter>();
    });
  }
  static Starter& Caller() { return *GameObject::Find("Caller")->GetComponent<Starter>(); }
  // Valid only after the scene's first frame, when pnlFadeScene gets set.
  static Image& Panel() { return *FadeSceneController::instance->pnlFadeScene; }
};

struct FadeCase {
  const char* name;
  bool fadeIn;
  float timeScale;
  // One frame is 1/60 s of a 0.5 s fade, or 1/30 of the range: about 0.033 on the way in and 0.967
  // on the way out.
  float firstAlpha;  // after the step taken at once
  float endAlpha;
};

class FadeSweepTest : public FadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeSweepTest, AFadeSweepsItsWholeRangeInRealTimeAndEndsExactly) {
  const FadeCase& c = GetParam();
  Load(AddFadeScene("menu", 0.3f));
  Frames(1);
  // At time scale 0 game time stands still, so the paused cases finish only if the fade counts
  // real time.
  Time::SetTimeScale(c.timeScale);
  FadeSceneController& fade = *FadeSceneController::instance;
  SequenceHandle running =
      Caller().StartCoroutine(c.fadeIn ? fade.SceneFadeIn(0.5f, 0) : fade.SceneFadeOut(0.5f, 0));
  EXPECT_NEAR(Panel().color.a, c.firstAlpha, 1e-5f) << "from the range's start, not from 0.3";
  EXPECT_EQ(Panel().color.r, kInk.r);
  EXPECT_EQ(Panel().color.b, kInk.b);
  // With the step taken at the start this makes 29 of 30, which leaves alpha at 29/30 going in or
  // 1/30 going out.
  Frames(28);
  EXPECT_FALSE(running.done());
  EXPECT_NE(Panel().color.a, c.endAlpha);
  // Thirty steps of 1/60 s make the half second; one more frame ends the sequence.
  Frames(2);
  EXPECT_EQ(Panel().color.a, c.endAlpha);
  EXPECT_TRUE(running.done());
  Frames(5);
  EXPECT_EQ(Panel().color.a, c.endAlpha);
}

INSTANTIATE_TEST_SUITE_P(Directions, FadeSweepTest,
                         ::testing::Values(FadeCase{"InPlaying", true, 1, 1.0f / 30, 1},
                                           FadeCase{"InPaused", true, 0, 1.0f / 30, 1},
                                           FadeCase{"OutPlaying", false, 1, 1 - 1.0f / 30, 0},
                                           FadeCase{"OutPaused", false, 0, 1 - 1.0f / 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FadeTest, AFadeWithNoTimeLeftChangesNothingAndAStartLaterInTheRangeIsKept) {
  Load(AddFadeScene("menu", 0.3f));
  Frames(1);
  FadeSceneController& fade = *FadeSceneController::instance;
  // The second argument is the time already spent: 0.5 s of 0.5 s leaves nothing to do. The next
  // call has no length at all, and it too must end at once without writing an alpha.
  EXPECT_TRUE(Caller().StartCoroutine(fade.SceneFadeOut(0.5f, 0.5f)).done());
  EXPECT_TRUE(Caller().StartCoroutine(fade.SceneFadeIn(0, 0)).done());
  Frames(3);
  EXPECT_EQ(Panel().color.a, 0.3f);

  // Half of the 1 s fade counts as spent, so the first step lands on 0.5 + 1/60, about 0.517.
  Caller().StartCoroutine(fade.SceneFadeIn(1, 0.5f));
  EXPECT_NEAR(Panel().color.a, 0.5f + kFrame, 1e-5f);
}

TEST_F(FadeTest, AFadeStopsWhereItIsWhenTheObjectThatStartedItGoes) {
  Load(AddFadeScene("menu", 0));
  Frames(1);
  SequenceHandle running =
      Caller().StartCoroutine(FadeSceneController::instance->SceneFadeIn(0.5f, 0));
  Frames(9);
  // Destruction waits for the end of the frame, so the fade takes one more step.
  Destroy(Caller().gameObject());
  Frames(1);
  float reached = Panel().color.a;
  // One step at the start, nine frames and the frame of the destruction make 11 steps: 11/60 s of
  // 0.5 s is about 0.367.
  EXPECT_NEAR(reached, 11 * kFrame / 0.5f, 1e-5f);
  Frames(10);
  EXPECT_TRUE(running.done());
  EXPECT_EQ(Panel().color.a, reached);
}

TEST_F(FadeTest, TheFirstFadeStaysInChargeAndALaterCopyRemovesItself) {
  int first = AddFadeScene("first", 0);
  int second = AddFadeScene("second", 0);
  Load(first);
  Frames(1);
  Ref<FadeSceneController> original = FadeSceneController::instance;
  // Kept across the load, as under a persistent UI layer: the next scene's copy meets it.
  DontDestroyOnLoad(original->gameObject());
  Load(second);
  Frames(1);
  EXPECT_EQ(FadeSceneController::instance.get(), original.get());
  EXPECT_EQ(FindObjectsOfType<FadeSceneController>().size(), 1u);
  // This Caller belongs to the second scene, as the first one's was not kept, yet its fade must
  // move the first scene's panel.
  Caller().StartCoroutine(FadeSceneController::instance->SceneFadeIn(0.5f, 0));
  EXPECT_GT(original->pnlFadeScene->color.a, 0) << "the first one keeps serving";
}

TEST_F(FadeTest, EachScenesFadeTakesChargeOnceTheOldOneIsGone) {
  int first = AddFadeScene("first", 0);
  int second = AddFadeScene("second", 0);
  Load(first);
  Frames(1);
  // Kept only to compare addresses; the object goes with its scene, so it must not be dereferenced
  // after the next load.
  FadeSceneController* old = FadeSceneController::instance.get();
  Load(second);
  Frames(1);
  ASSERT_TRUE(FadeSceneController::instance);
  EXPECT_NE(FadeSceneController::instance.get(), old);
  EXPECT_TRUE(FadeSceneController::instance->pnlFadeScene);
}

TEST_F(FadeTest, AFadeWithoutAnImageLogsAndItsFadesFailLeavingTheScreenAlone) {
  Load(AddFadeScene("menu", 0, false));
  EXPECT_FALSE(log.Contains(" # null")) << "looked up on the first frame, not at wake-up";
  Frames(1);
  EXPECT_EQ(log.Count(" # null"), 1);
  SequenceHandle running =
      Caller().StartCoroutine(FadeSceneController::instance->SceneFadeIn(0.5f, 0));
  // The first step runs inside StartCoroutine, so the failure ends the sequence at once and
  // reaches the test as a log line, not as an exception.
  EXPECT_TRUE(running.done());
  EXPECT_TRUE(log.Contains("MissingReferenceError"));
  Frames(2);
}

}  // namespace
