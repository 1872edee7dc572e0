/*
 * Runs one UITween at a time on the fixture's panel, starting it with Show(), Disable() or
 * SetActive(), then stepping counted frames and comparing position, scale, alpha or angle with
 * values worked out by hand. A show goes from `from` to `to`; a hide swaps the two for its run and
 * puts them back when the object goes off. Each test sets the tween's fields before it starts it.
 * The parameterised suites put one body through several starts, delays and loops.
 */
#include "game/ui_motion/ui_tween.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/ui_motion/ui_motion_fixture.h"

using namespace engine;
using namespace uimotiontest;
using game::UIAnimationTypes;
using game::UITween;

namespace {

// Share of the way the default ease (OutQuad) covers at half time.
constexpr float kHalfWay = 0.75f;

class UITweenTest : public UiMotionTest {
 protected:
  // Delay, loop, loopType and startPositionOffset keep the component's defaults here; a test
  // changes them through the returned reference.
  UITween& AddTween(UIAnimationTypes type, Vector3 from, Vector3 to) {
    auto& tween = panel->AddComponent<UITween>();
    tween.animationTypes = type;
    tween.duration = kDuration;
    tween.from = from;
    tween.to = to;
    return tween;
  }
  // Joins the anchored x and y with the local z, so one comparison also shows that a move leaves z
  // alone.
  Vector3 Anchored() const {
    Vector2 p = PanelRect().anchoredPosition;
    return {p.x, p.y, PanelRect().localPosition().z};
  }
};

TEST_F(UITweenTest, AMoveStartsFromFromEvenWithoutTheStartOffset) {
  // Far from both ends, so a move that went on from the current place would show at once.
  PanelRect().anchoredPosition = {500, 500};
  UITween& tween = AddTween(UIAnimationTypes::Move, {0, -400, 0}, {0, 0, 0});
  ASSERT_FALSE(tween.startPositionOffset);
  tween.Show();
  ExpectNear(Anchored(), {0, -400, 0});
  Frames(kDurationFrames / 2);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so a quarter of the way is left: y is -100.
  ExpectNear(Anchored(), {0, -400 * (1 - kHalfWay), 0});
  Frames(kDurationFrames / 2);
  ExpectNear(Anchored(), {0, 0, 0});
  EXPECT_EQ(tween.target.get(), panel);  // stored on the first tween
}

struct StartCase {
  const char* name;
  UIAnimationTypes type;
  bool startPositionOffset;
  float startsAt;  // the scale's x or the alpha right after Show()
};

class UITweenStartTest : public UITweenTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  float Read() const {
    // The test scales all axes alike, so x stands for them all. The fade branch needs the
    // CanvasGroup to be on the panel already.
    if (GetParam().type == UIAnimationTypes::Scale) return panel->transform().localScale().x;
    return panel->GetComponent<CanvasGroup>()->alpha;
  }
};

// Scale and fade from 0.2 to 1, on an element that stands at 0.6: with the offset they jump to
// the start first, without it they go on from where the element is.
TEST_P(UITweenStartTest, ScaleAndFadeStartFromTheCurrentValueUnlessTheOffsetIsSet) {
  const StartCase& c = GetParam();
  panel->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  panel->AddComponent<CanvasGroup>().alpha = 0.6f;
  UITween& tween = AddTween(c.type, {0.2f, 0.2f, 0.2f}, {1, 1, 1});
  tween.startPositionOffset = c.startPositionOffset;
  tween.Show();
  EXPECT_NEAR(Read(), c.startsAt, 1e-5f);
  Frames(kDurationFrames / 2);
  // From 0.6 the half-time value is 0.6 + 0.4 * 0.75 = 0.9; from 0.2 it is 0.2 + 0.8 * 0.75 = 0.8.
  EXPECT_NEAR(Read(), c.startsAt + (1 - c.startsAt) * kHalfWay, 1e-3f);
  Frames(kDurationFrames / 2);
  EXPECT_NEAR(Read(), 1, 1e-5f);
}

// gtest builds the test names from these, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UITweenStartTest,
    ::testing::Values(StartCase{"ScaleFromCurrent", UIAnimationTypes::Scale, false, 0.6f},
                      StartCase{"ScaleFromFrom", UIAnimationTypes::Scale, true, 0.2f},
                      StartCase{"FadeFromCurrent", UIAnimationTypes::Fade, false, 0.6f},
                      StartCase{"FadeFromFrom", UIAnimationTypes::Fade, true, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITweenTest, AFadeGivesItsOwnObjectACanvasGroupButNotAnotherTarget) {
  UITween& tween = AddTween(UIAnimationTypes::Fade, {0, 0, 0}, {1, 0, 0});
  tween.Show();
  ASSERT_NE(panel->GetComponent<CanvasGroup>(), nullptr);

  RectTransform& other = AddElement("other", *GameObject::Find("canvas"));
  // The first Show() stored the panel as target, so it has to be replaced before the second one.
  tween.target = RefOf(&other.gameObject());
  EXPECT_THROW(tween.Show(), MissingReferenceError);
  EXPECT_EQ(other.gameObject().GetComponent<CanvasGroup>(), nullptr);
}

struct HideCase {
  const char* name;
  float delay;
  int loop;
};

class UITweenHideTest : public UITweenTest, public ::testing::WithParamInterface<HideCase> {};

// Neither delay nor loops shift the switch-off: it comes at frame 30 in each case, even when the
// move itself ends later.
TEST_P(UITweenHideTest, AHideSwitchesTheObjectOffItsDurationAfterTheCall) {
  UITween& tween = AddTween(UIAnimationTypes::Move, {0, -400, 0}, {0, 0, 0});
  tween.delay = GetParam().delay;
  tween.loop = GetParam().loop;
  tween.Disable();
  // Backwards: from the old end.
  ExpectNear(Anchored(), {0, 0, 0});
  EXPECT_EQ(tween.from, (Vector3{0, 0, 0}));
  // Stopping one frame short pins the switch-off to frame 30 exactly.
  Frames(kDurationFrames - 1);
  EXPECT_TRUE(panel->activeSelf());
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(tween.from, (Vector3{0, -400, 0}));
  EXPECT_EQ(tween.to, (Vector3{0, 0, 0}));
  // The backwards move goes on, switched off, until its own end.
  Frames(kDurationFrames * 4);
  // Frame 150 is past the slowest case: the delayed move ends at 18 + 30 = 48, three loops at 90.
  ExpectNear(Anchored(), {0, -400, 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, UITweenHideTest,
                         ::testing::Values(HideCase{"Plain", 0, 1}, HideCase{"Delayed", 0.3f, 1},
                                           HideCase{"Looped", 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShowCase {
  const char* name;
  float delay;
  int loop;
  LoopType loopType;
  std::vector<std::pair<int, float>> heights;  // the move's y at frames counted from Show()
};

class UITweenShowTest : public UITweenTest, public ::testing::WithParamInterface<ShowCase> {};

// The delay holds the move at its start; the loops play it again, each from the start or back
// and forth as the loop type says.
TEST_P(UITweenShowTest, AShowWaitsItsDelayAndPlaysItsLoops) {
  const ShowCase& c = GetParam();
  UITween& tween = AddTween(UIAnimationTypes::Move, {0, -400, 0}, {0, 0, 0});
  tween.delay = c.delay;
  tween.loop = c.loop;
  tween.loopType = c.loopType;
  tween.Show();
  // The heights must be listed in rising frame order, since only the difference is run: 17, 33 and
  // 48 become steps of 17, 16 and 15 frames.
  int frame = 0;
  for (const auto& [at, y] : c.heights) {
    Frames(at - frame);
    frame = at;
    EXPECT_NEAR(Anchored().y, y, 0.5f) << "frame " << at;
  }
}

constexpr float kHalf = -400 * (1 - kHalfWay);

// A delay of 0.3 s is 18 frames, so frame 17 still shows the start and frame 33 the half.
// Restarted is halfway through its second run at frame 45. BackAndForth reaches 0 at frame 30, is
// back at -400 at 60 and stays there.
INSTANTIATE_TEST_SUITE_P(
    Cases, UITweenShowTest,
    ::testing::Values(
        ShowCase{"Delayed", 0.3f, 1, LoopType::Restart, {{17, -400}, {18 + 15, kHalf}, {48, 0}}},
        ShowCase{"Restarted", 0, 3, LoopType::Restart, {{15, kHalf}, {45, kHalf}, {90, 0}}},
        ShowCase{"BackAndForth", 0, 2, LoopType::Yoyo, {{15, kHalf}, {60, -400}, {90, -400}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITweenTest, TheHidesTurnHeadsForTheOldStartTakenAsAngles) {
  UITween& tween = AddTween(UIAnimationTypes::Scale, {0, 0, 0}, {1, 1, 1});
  panel->transform().SetLocalEulerAngles({0, 0, 90});
  tween.Disable();
  Frames(kDurationFrames / 2);
  // The turn runs beside the scale, from the current 90 degrees towards the zero in `from`; at
  // half time a quarter is left, 22.5 degrees.
  EXPECT_NEAR(panel->transform().eulerAngles().z, 90 * (1 - kHalfWay), 1e-2f);
  Frames(kDurationFrames / 2);
  EXPECT_NEAR(panel->transform().eulerAngles().z, 0, 1e-2f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UITweenTest, ShowingTwiceStartsASecondMoveFromFromAgain) {
  UITween& tween = AddTween(UIAnimationTypes::Move, {-300, 0, 0}, {0, 0, 0});
  tween.Show();
  Frames(10);
  // The panel must have left the start, or the jump back below would prove nothing.
  ASSERT_GT(PanelRect().anchoredPosition.x, -300);
  tween.Show();
  ExpectNear(Anchored(), {-300, 0, 0});
  // The second Show() does not stop the first tween; both run on to the same end.
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  Frames(kDurationFrames);
  ExpectNear(Anchored(), {0, 0, 0});
}

TEST_F(UITweenTest, ShowOnEnablePlaysWhenTheObjectComesBackAfterAHide) {
  UITween& tween = AddTween(UIAnimationTypes::Move, {0, -400, 0}, {0, 0, 0});
  tween.showOnEnable = true;
  tween.Disable();
  Frames(kDurationFrames);
  ASSERT_FALSE(panel->activeSelf());
  Frames(kDurationFrames);
  panel->SetActive(true);
  ExpectNear(Anchored(), {0, -400, 0});
  Frames(kDurationFrames);
  // The hide had already left the panel at -400, so arriving at 0 is what shows that enabling it
  // started a move.
  ExpectNear(Anchored(), {0, 0, 0});
}

TEST_F(UITweenTest, WithWorkOnDisableSwitchingOffRunsTheHideOnTheInactiveElement) {
  UITween& tween = AddTween(UIAnimationTypes::Move, {0, -400, 0}, {0, 0, 0});
  tween.workOnDisable = true;
  Frames(1);
  panel->SetActive(false);
  ExpectNear(Anchored(), {0, 0, 0});  // jumped to the old end
  Frames(kDurationFrames / 2);
  // Three quarters of the way back to -400, which is -300: the tween advances although its element
  // is inactive.
  ExpectNear(Anchored(), {0, -400 * kHalfWay, 0});
  Frames(kDurationFrames / 2);
  ExpectNear(Anchored(), {0, -400, 0});
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(tween.from, (Vector3{0, -400, 0}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UITweenTest, AnotherTargetMovesWhileTheTweensOwnObjectIsSwitchedOff) {
  RectTransform& other = AddElement("other", *GameObject::Find("canvas"));
  UITween& tween = AddTween(UIAnimationTypes::Move, {0, 100, 0}, {0, 0, 0});
  tween.target = RefOf(&other.gameObject());
  tween.Disable();
  EXPECT_EQ(other.anchoredPosition, (Vector2{0, 0}));
  Frames(kDurationFrames);
  EXPECT_EQ(other.anchoredPosition, (Vector2{0, 100}));
  EXPECT_TRUE(other.gameObject().activeSelf());
  // The hide moves the target but switches off the object that carries the tween.
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
