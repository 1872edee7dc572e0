/*
 * Steps tweens through a small loaded scene frame by frame and checks where a property stands and
 * when its tween ends. A test starts a tween on an object found by name, advances time with Frames
 * and reads the property back. At the usual 1/60 s step a 0.5 s tween takes 30 frames, so 15
 * frames give the middle, 29 one frame early and 30 the end. The table-driven tests run their rows
 * in one scene, so a row begins with what the last one left unless it resets the value.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "platform/engine.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

using Values = std::array<float, 3>;

// A world object under a moved parent, a root object that turns, and a UI panel with a canvas
// group and an image.
class TweenTest : public EngineTest {
 public:
  TweenTest() {
    Load(AddScene("Tweens", [] {
      GameObject& parent = GameObject::Create("Parent");
      parent.transform().SetPosition({10, 0, 0});
      GameObject& box = GameObject::Create("Box");
      // The box keeps its local values, so it starts at local (0, 0, 0) but world (10, 0, 0).
      // Without this offset a mix-up of world and local space would go unnoticed.
      box.transform().SetParent(&parent.transform(), false);
      GameObject::Create("Spinner");
      GameObject& canvas = GameObject::Create("Canvas");
      canvas.AddComponent<Canvas>();
      GameObject& panel = GameObject::CreateWith<RectTransform>("Panel");
      panel.transform().SetParent(&canvas.transform(), false);
      panel.AddComponent<CanvasGroup>();
      panel.AddComponent<Image>();
    }));
  }

  // Dereferences what Find returns, which is null once the object is gone. Tests that destroy or
  // deactivate a target therefore take their references or handles first.
  GameObject& box() { return *GameObject::Find("Box"); }
  Transform& boxTransform() { return box().transform(); }
  Transform& spinner() { return GameObject::Find("Spinner")->transform(); }
  RectTransform& panel() {
    return static_cast<RectTransform&>(GameObject::Find("Panel")->transform());
  }
  CanvasGroup& group() { return *GameObject::Find("Panel")->GetComponent<CanvasGroup>(); }
  Image& image() { return *GameObject::Find("Panel")->GetComponent<Image>(); }
  float scaleX() { return boxTransform().localScale().x; }
};

Values Of(Vector3 v) { return {v.x, v.y, v.z}; }
Values Of(Vector2 v) { return {v.x, v.y, 0}; }

// One case per property: how its tween is started, how the property is read, where it ends.
struct PropertyCase {
  const char* name;
  // Both functions run when the row's turn comes, not when the table is built, because they need a
  // live fixture to find their targets.
  std::function<Tween(TweenTest&)> start;
  std::function<Values(TweenTest&)> read;
  Values end;
};

// The order of rows matters. AnchorPos leaves the panel at (-60, 300), so the X row expects its
// untouched y to be 300, and the Y row then expects its untouched x to be 45. In the same way Move
// ends at local (3, 4, 0), where LocalMove starts.
const PropertyCase kProperties[] = {
    {"Move",
     [](TweenTest& t) {
       return Tweens::Move(t.boxTransform(), {13, 4, 0}, 0.5f);
     },
     [](TweenTest& t) { return Of(t.boxTransform().position()); },
     {13, 4, 0}},
    {"LocalMove",
     [](TweenTest& t) {
       return Tweens::LocalMove(t.boxTransform(), {-2, 5, 1}, 0.5f);
     },
     [](TweenTest& t) { return Of(t.boxTransform().localPosition()); },
     {-2, 5, 1}},
    {"AnchorPos",
     [](TweenTest& t) {
       return Tweens::AnchorPos(t.panel(), {-60, 300}, 0.5f);
     },
     [](TweenTest& t) { return Of(t.panel().anchoredPosition); },
     {-60, 300, 0}},
    {"AnchorPosX leaves y",
     [](TweenTest& t) { return Tweens::AnchorPosX(t.panel(), 45, 0.5f); },
     [](TweenTest& t) { return Of(t.panel().anchoredPosition); },
     {45, 300, 0}},
    {"AnchorPosY leaves x",
     [](TweenTest& t) { return Tweens::AnchorPosY(t.panel(), 80, 0.5f); },
     [](TweenTest& t) { return Of(t.panel().anchoredPosition); },
     {45, 80, 0}},
    {"AnchorPos3D carries the depth",
     [](TweenTest& t) {
       return Tweens::AnchorPos3D(t.panel(), {-20, 10, 5}, 0.5f);
     },
     [](TweenTest& t) {
       return Values{t.panel().anchoredPosition.x, t.panel().anchoredPosition.y,
                     t.panel().localPosition().z};
     },
     {-20, 10, 5}},
    {"LocalScale",
     [](TweenTest& t) {
       return Tweens::LocalScale(t.boxTransform(), {0.3f, 2, 1.7f}, 0.5f);
     },
     [](TweenTest& t) { return Of(t.boxTransform().localScale()); },
     {0.3f, 2, 1.7f}},
    {"Fade canvas group",
     [](TweenTest& t) { return Tweens::Fade(t.group(), 0.3f, 0.5f); },
     [](TweenTest& t) {
       return Values{t.group().alpha, 0, 0};
     },
     {0.3f, 0, 0}},
    {"Fade graphic",
     [](TweenTest& t) { return Tweens::Fade(static_cast<Graphic&>(t.image()), 0.7f, 0.5f); },
     [](TweenTest& t) {
       return Values{t.image().color.a, 0, 0};
     },
     {0.7f, 0, 0}},
    {"LocalRotate",
     [](TweenTest& t) {
       // A quarter turn from 0 is less than half a circle, so the short way equals the plain
       // difference and the middle is 45 degrees. The Rotate row passes 60 likewise.
       return Tweens::LocalRotate(t.boxTransform(), {0, 0, 90}, 0.5f);
     },
     [](TweenTest& t) { return Of(t.boxTransform().localEulerAngles()); },
     {0, 0, 90}},
    {"Rotate",
     [](TweenTest& t) {
       return Tweens::Rotate(t.spinner(), {0, 0, 120}, 0.5f);
     },
     [](TweenTest& t) { return Of(t.spinner().eulerAngles()); },
     {0, 0, 120}},
};

// Half a second at exact 1/60 s frames: 30 frames. The cases run one after the other, each
// starting where the one before left the property.
TEST_F(TweenTest, EachPropertyLandsExactlyOnItsEndAtItsDurationAndNotBefore) {
  for (const PropertyCase& c : kProperties) {
    SCOPED_TRACE(c.name);
    Values start = c.read(*this);
    Tween tween = c.start(*this).SetEase(Ease::Linear);
    Frames(15);
    Values middle = c.read(*this);
    // With a linear ease Move goes from x = 10 to 13 and reads 11.5 here. An axis whose start
    // equals its end must not drift.
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(middle[i], start[i] + (c.end[i] - start[i]) * 0.5f, 1e-3f) << "axis " << i;
    }
    Frames(14);
    EXPECT_NE(c.read(*this), c.end) << "one frame early";
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(c.read(*this), c.end);
    EXPECT_FALSE(tween.IsActive());
    Frames(5);
    EXPECT_EQ(c.read(*this), c.end);
  }
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadOnGameTime) {
  Tweens::LocalScale(boxTransform(), 3, 1);
  Frames(30);  // halfway through the time, three quarters of the way for out-quad
  // Out-quad is 1 - (1 - t)^2, so t = 0.5 gives 0.75 and a scale of 2.5. That it stays there at
  // time scale 0 shows the default clock follows game time.
  EXPECT_NEAR(scaleX(), 1 + 2 * 0.75f, 1e-4f);
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(scaleX(), 1 + 2 * 0.75f, 1e-4f);
}

TEST_F(TweenTest, ATweenFirstMovesInTheFrameAfterItWasStarted) {
  Tweens::LocalScale(boxTransform(), 2, 1).SetEase(Ease::Linear);
  EXPECT_EQ(scaleX(), 1);
  Frames(1);
  EXPECT_NEAR(scaleX(), 1 + 1 / 60.0f, 1e-6f);
}

// As a game component would: started in Update, before the frame's tween phase.
TEST_F(TweenTest, ATweenStartedInUpdateTakesItsDurationFromThatFrameOn) {
  struct Starter : Component {
    uint64_t frame = 0;
    uint64_t completedAt = 0;
    void Update() override {
      if (Time::frameCount() != frame) return;
      Tweens::LocalScale(transform(), 2, 0.5f).OnComplete([this] {
        completedAt = Time::frameCount();
      });
    }
  };
  Starter& starter = box().AddComponent<Starter>();
  // Frames(3) runs up to and including the frame of the start. That frame's tween phase must not
  // count towards the duration, so completion comes at frame + 30, not frame + 29.
  starter.frame = Time::frameCount() + 3;
  Frames(3);
  EXPECT_EQ(scaleX(), 1);  // not moved in the frame it was started
  Frames(29);
  EXPECT_NE(scaleX(), 2);
  Frames(1);
  EXPECT_EQ(scaleX(), 2);
  EXPECT_EQ(starter.completedAt, starter.frame + 30);
}

TEST_F(TweenTest, TheDelayComesFirstAndTheStartValueIsReadWhenItEnds) {
  // The delay is 15 frames and the tween 30, so it ends at frame 45. The scale set at frame 10 is
  // picked up as the start at frame 15; the end stays 4.
  Tween tween = Tweens::LocalScale(boxTransform(), 4, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
  Frames(10);
  EXPECT_EQ(scaleX(), 1);
  boxTransform().SetLocalScale(Vector3::one() * 2);  // changed during the delay
  Frames(5);                                         // 0.25 s: the delay is over
  EXPECT_EQ(scaleX(), 2);
  Frames(15);
  EXPECT_NEAR(scaleX(), 3, 1e-4f);  // halfway from 2, not from 1
  Frames(14);
  EXPECT_TRUE(tween.IsActive());
  Frames(1);
  EXPECT_EQ(scaleX(), 4);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, AFrameThatEndsTheDelaySpendsTheRestOnTheTween) {
  // One frame of 0.25 s covers the 0.05 s delay and leaves 0.2 s of a one-second tween, hence 1.2.
  // Dropping the remainder would make delayed tweens late by up to a frame.
  Tweens::LocalScale(boxTransform(), 2, 1).SetEase(Ease::Linear).SetDelay(0.05f);
  Frames(1, 0.25f);
  EXPECT_NEAR(scaleX(), 1.2f, 1e-5f);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Linear from 1 to 3 over 0.5 s: the scale at 0.25 s, 0.75 s, 1.25 s, and where it ends.
  float atQuarter, atThreeQuarters, atFiveQuarters, end;
  // The number of plays times 30. A row that ends before frame 75 never has its value at 1.25 s
  // looked at.
  int framesToEnd;
};

// A yoyo ends where its last play ends: at 1 after two plays, at 3 after three. An incremental
// loop begins a play where the last one ended, so 1 to 3 is followed by 3 to 5 and 5 to 7, with
// middles 2, 4 and 6.
const LoopCase kLoops[] = {
    {"restart", 3, LoopType::Restart, 2, 2, 2, 3, 90},
    {"yoyo", 2, LoopType::Yoyo, 2, 2, 2, 1, 60},
    {"yoyo, odd plays end at the end", 3, LoopType::Yoyo, 2, 2, 2, 3, 90},
    {"incremental", 3, LoopType::Incremental, 2, 4, 6, 7, 90},
};

TEST_F(TweenTest, EachLoopKindPlaysItsPlaysAndEndsWhereItShould) {
  for (const LoopCase& c : kLoops) {
    SCOPED_TRACE(c.name);
    boxTransform().SetLocalScale(Vector3::one());
    int completed = 0;
    Tween tween = Tweens::LocalScale(boxTransform(), 3, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
    Frames(15);
    EXPECT_NEAR(scaleX(), c.atQuarter, 1e-4f);
    Frames(30);
    EXPECT_NEAR(scaleX(), c.atThreeQuarters, 1e-4f);
    // Both branches stop one frame before the end. With 75 frames run, 90 - 76 = 14 more lead to
    // frame 89; with 45 run, 60 - 46 = 14 more lead to frame 59.
    if (c.framesToEnd > 75) {
      Frames(30);
      EXPECT_NEAR(scaleX(), c.atFiveQuarters, 1e-4f);
      Frames(c.framesToEnd - 76);
    } else {
      Frames(c.framesToEnd - 46);
    }
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(scaleX(), c.end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, AYoyoPlaysItsWayBackAsTheWayOutRunBackwards) {
  Tweens::LocalScale(boxTransform(), 3, 0.5f).SetEase(Ease::OutCubic).SetLoops(2, LoopType::Yoyo);
  Frames(10);
  // The turn is at frame 30, so frames 10 and 50 mirror each other. Out-cubic gives about 2.41 at
  // frame 10; easing the way back afresh would give about 1.07 at frame 50 instead.
  float out = scaleX();
  Frames(40);  // as far into the way back as 10 frames are before the turn
  EXPECT_NEAR(scaleX(), out, 1e-4f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndRestartAtTheStart) {
  int completed = 0;
  Tween tween = Tweens::LocalScale(boxTransform(), 3, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1)
                    .OnComplete([&] { ++completed; });
  Frames(30 * 100 + 15);
  EXPECT_NEAR(scaleX(), 2, 1e-3f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ZeroLoopsPlayOnce) {
  // Zero counts as one play, so even a yoyo ends at 3 and does not turn back.
  Tween tween = Tweens::LocalScale(boxTransform(), 3, 0.5f).SetLoops(0, LoopType::Yoyo);
  Frames(30);
  EXPECT_EQ(scaleX(), 3);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RealTimeGoesOnAtTimeScaleZeroAndGameTimeStandsStill) {
  Time::SetTimeScale(0);
  GameObject& other = GameObject::Create("Other");
  Tween real = Tweens::LocalScale(boxTransform(), 3, 0.5f).SetClock(TweenClock::RealTime);
  Tween game = Tweens::LocalScale(other.transform(), 3, 0.5f);
  Frames(30);
  EXPECT_EQ(scaleX(), 3);
  EXPECT_FALSE(real.IsActive());
  EXPECT_EQ(other.transform().localScale().x, 1);
  EXPECT_TRUE(game.IsActive());
  // At double speed 15 frames make 0.5 s of game time, the whole duration of the tween that stood
  // still.
  Time::SetTimeScale(2);
  Frames(15);
  EXPECT_EQ(other.transform().localScale().x, 3);
}

TEST_F(TweenTest, TheCompletionCallbackRunsOnceInTheFrameTheTweenEnds) {
  std::vector<uint64_t> frames;
  Tweens::Fade(group(), 0, 0.5f).OnComplete([&] { frames.push_back(Time::frameCount()); });
  uint64_t started = Time::frameCount();
  Frames(29);
  EXPECT_TRUE(frames.empty());
  // Runs on to frame 60, so that a second call would show up as a second entry.
  Frames(31);
  EXPECT_EQ(frames, std::vector<uint64_t>{started + 30});
}

TEST_F(TweenTest, ADestroyedTargetTakesItsTweenWithItAndNoCallbackRuns) {
  int completed = 0;
  Tween tween = Tweens::Move(boxTransform(), {50, 50, 0}, 0.5f).OnComplete([&] { ++completed; });
  Frames(10);
  Destroy(box());
  EXPECT_FALSE(tween.IsActive());  // waiting for the end of the frame is gone enough
  Frames(30);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(completed, 0);
  tween.SetEase(Ease::Linear).SetDelay(1).Kill(true);  // a dead handle's calls do nothing
  EXPECT_EQ(completed, 0);
}

// Destroyed objects linger until the end of the frame; a tween must not finish on one.
TEST_F(TweenTest, AParentDestroyedInUpdateEndsItsChildsTweenInThatFrame) {
  struct Destroyer : Component {
    uint64_t frame = 0;
    void Update() override {
      if (Time::frameCount() == frame) Destroy(*GameObject::Find("Parent"));
    }
  };
  GameObject::Create("Destroyer").AddComponent<Destroyer>().frame = Time::frameCount() + 5;
  int completed = 0;
  // The duration puts the end in the very frame in which the parent is destroyed. The tween phase
  // comes after Update, so the tween must treat a child of a destroyed parent as gone, or it would
  // complete here.
  Tweens::LocalMove(boxTransform(), {9, 9, 9}, 5 * kFrame).OnComplete([&] { ++completed; });
  Frames(10);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(GameObject::Find("Box"), nullptr);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ASceneLoadEndsTheTweensOfItsObjects) {
  Tweens::Fade(group(), 0, 1);
  // Neither tween can have ended by itself after six frames, so a count of 0 must come from the
  // load.
  Tweens::LocalScale(boxTransform(), 2, 1).SetLoops(-1);
  Frames(5);
  Load(0);
  Frames(1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AnInactiveTargetKeepsTweening) {
  int completed = 0;
  Transform& box = boxTransform();
  RectTransform& rect = panel();
  box.gameObject().SetActive(false);
  rect.gameObject().SetActive(false);
  Tweens::LocalScale(box, 2, 0.5f).OnComplete([&] { ++completed; });
  Tweens::AnchorPosY(rect, 40, 0.5f).OnComplete([&] { ++completed; });
  Frames(30);
  EXPECT_EQ(box.localScale().x, 2);
  EXPECT_EQ(rect.anchoredPosition.y, 40);
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  int completed = 0;
  auto count = [&] { ++completed; };
  Tween stopped = Tweens::LocalScale(boxTransform(), 3, 1).OnComplete(count);
  Tween finished = Tweens::Fade(group(), 0, 1).OnComplete(count);
  Frames(10);
  float where = scaleX();
  // A plain Kill keeps the value and skips the callback. Kill(true) writes the end value and runs
  // the callback inside the call, so both checks below hold before another frame runs. The later
  // 60 frames would have finished either tween had it still been going.
  stopped.Kill();
  finished.Kill(true);
  EXPECT_EQ(group().alpha, 0);
  EXPECT_EQ(completed, 1);
  Frames(60);
  EXPECT_EQ(scaleX(), where);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(stopped.IsActive());
  EXPECT_FALSE(finished.IsActive());
}

TEST_F(TweenTest, KillingATargetEndsOnlyItsOwnTweens) {
  Tweens::LocalScale(boxTransform(), 3, 1);
  Tweens::LocalMove(boxTransform(), {1, 1, 1}, 1);
  Tween other = Tweens::Fade(group(), 0, 1);
  EXPECT_EQ(Tweens::Kill(boxTransform()), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, ACallbackMayStartTheNextTweenAndItStartsNextFrame) {
  // The callback starts a tween while the tween phase of frame 30 is under way. The new one must
  // not move in that frame, so it needs 30 frames of its own.
  Tweens::LocalScale(boxTransform(), 2, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
    Tweens::LocalScale(boxTransform(), 1, 0.5f).SetEase(Ease::Linear);
  });
  Frames(30);
  EXPECT_EQ(scaleX(), 2);
  Frames(29);
  EXPECT_NE(scaleX(), 1);
  Frames(1);
  EXPECT_EQ(scaleX(), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOtherTweensGoOn) {
  // Both tweens end in frame 30. The exception has to be caught around the callback, or it would
  // leave Frames and fail the test.
  Tweens::Fade(group(), 0, 0.5f).OnComplete([] { throw EngineError("the panel is gone"); });
  Tweens::LocalScale(boxTransform(), 2, 0.5f);
  Frames(30);
  EXPECT_TRUE(log.Contains("the panel is gone (in a tween's completion callback)"));
  EXPECT_EQ(scaleX(), 2);
}

TEST_F(TweenTest, RotationTakesTheShortWayByDefaultAndEndsOnTheGivenAngles) {
  boxTransform().SetLocalEulerAngles({0, 0, 350});
  // The short way from 350 to 10 is 20 degrees forward, so the angle passes 360 halfway and is
  // read unwrapped there. The end is written as the given 10, not as 370.
  Tweens::LocalRotate(boxTransform(), {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(boxTransform().localEulerAngles().z, 360, 1e-3f);
  Frames(15);
  EXPECT_EQ(boxTransform().localEulerAngles(), Vector3(0, 0, 10));

  // Literal takes the numbers as they stand: 10 to 370 is a full turn with its middle at 190. The
  // short way would find no distance to cover.
  Tweens::LocalRotate(boxTransform(), {0, 0, 370}, 0.5f, RotateMode::Literal).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(boxTransform().localEulerAngles().z, 190, 1e-3f);
}

TEST_F(TweenTest, AlphaStaysWithinZeroAndOneWhenTheEaseOvershoots) {
  group().alpha = 0.5f;
  Tweens::Fade(group(), 1, 0.5f).SetEase(Ease::OutBack);
  // Checked in each frame, because an overshoot happens on the way and is gone again by the end.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_LE(group().alpha, 1);
  }
}

// A scale tween whose start and end lie on one side of zero, and one that flips across it.
struct ScaleSideCase {
  const char* name;
  float from, to;
  Ease ease;
  bool flips;     // the caller asked for the other side: the tween passes through zero
  bool goesAway;  // the ease overshoots away from zero too, which stays
};

TEST_F(TweenTest, AScaleOvershootsAwayFromZeroButNeverThroughIt) {
  const ScaleSideCase cases[] = {
      {"shrinking to nothing", 1, 0, Ease::InOutBack, false, true},
      {"growing from nothing", 0, 1, Ease::InOutBack, false, true},
      {"springing to nothing", 1, 0, Ease::OutElastic, false, false},
      {"a mirror shrinking", -1, 0, Ease::InOutBack, false, true},
      {"a flip", 1, -1, Ease::InOutBack, true, true},
  };
  for (const ScaleSideCase& c : cases) {
    SCOPED_TRACE(c.name);
    boxTransform().SetLocalScale({c.from, c.from, c.from});
    Tweens::LocalScale(boxTransform(), c.to, 0.5f).SetEase(c.ease);
    // Turns a negative row over, so that a value above zero means "still on its own side": the
    // mirror going from -1 to 0 is followed as 1 to 0.
    const float side = c.from + c.to > 0 ? 1.0f : -1.0f;
    float least = side * c.from, most = side * c.from;
    for (int i = 0; i < 31; ++i) {
      Frames(1);
      least = std::min(least, side * scaleX());
      most = std::max(most, side * scaleX());
    }
    EXPECT_EQ(scaleX(), c.to);
    if (c.flips) {
      EXPECT_LT(least, 0) << "a flip passes through zero to the other side";
    } else {
      EXPECT_GE(least, 0) << "an overshoot never turns the element inside out";
      // These rows start or end at size 1, so a larger size can come only from the overshoot.
      // InOutBack swings out at both ends; OutElastic springs about its end, here zero, so its row
      // expects no growth.
      if (c.goesAway) {
        EXPECT_GT(most, 1) << "the overshoot away from zero is kept";
      }
    }
  }
}

TEST_F(TweenTest, ZeroDurationEndsInTheNextFrameAndBadNumbersAreRefused) {
  Tween instant = Tweens::Fade(group(), 0.25f, 0);
  // A negative duration acts like zero, and both tweens land in the next frame. The NaN is turned
  // down at the start, so that handle is dead at once and the panel's x stays 0.
  Tween negative = Tweens::LocalScale(boxTransform(), 5, -1);
  Tween refused = Tweens::AnchorPosX(panel(), NAN, 1);
  EXPECT_FALSE(refused.IsActive());
  EXPECT_TRUE(log.Contains("'Panel' was given an end value that is not a finite number"));
  Frames(1);
  EXPECT_EQ(group().alpha, 0.25f);
  EXPECT_EQ(scaleX(), 5);
  EXPECT_FALSE(instant.IsActive());
  EXPECT_FALSE(negative.IsActive());
  EXPECT_EQ(panel().anchoredPosition.x, 0);
}

TEST_F(TweenTest, TheEndIsExactWhenTheFrameTimesDoNotAddUpExactly) {
  // 0.1f three times falls a hair short of 0.3f in float.
  Tween tween = Tweens::Fade(group(), 0, 0.3f);
  Frames(3, 0.1f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(group().alpha, 0);
}

}  // namespace
