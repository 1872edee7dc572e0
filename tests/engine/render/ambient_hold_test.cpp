// Ambient motion is shown as it was at the last tick of the ambient clock: a cloud's drift and a
// loop played in place stand still between ticks, and a cloud stands on whole pixels; anything
// else that moves, a view that moves, a character that walks or starts another animation shows
// at once.

#include "engine/render/ambient_hold.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton_animation.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kHeldRed{1, 0, 0, 1};
constexpr float kTickSeconds = 1 / AmbientHold::kTicksPerSecond;
constexpr float kUnitPixels = kHeight / 10.0f;  // the fixture's camera shows 10 units

// A dot one unit right of the root, which the "sway" animation moves further right over its second.
constexpr const char* kSwayingDot = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "dot", "bone": "root", "attachment": "dot",
             "attachments": {"dot": {"type": "rectangle", "x": 1, "width": 0.5, "height": 0.5,
                                     "color": "#ff0000"}}}],
  "skins": {"Basic": {}},
  "animations": {
    "sway": {"duration": 1, "bones": {"root": {"translate": [{"time": 0, "x": 0},
                                                             {"time": 1, "x": 2}]}}},
    "lean": {"duration": 1, "bones": {"root": {"translate": [{"time": 0, "x": -1}]}}}
  }
})";

class AmbientHoldTest : public RenderTest {
 protected:
  AmbientHoldTest() { settings.ambient = &hold; }

  // One frame's picture at game time `seconds`, as the window paints it.
  const DrawList& PaintAt(float seconds) {
    settings.seconds = seconds;
    hold.BeginFrame(seconds, seconds);
    Paint();
    hold.EndFrame();
    return list;
  }
  float RedLeft() { return BoundsOfColor(list, kHeldRed).minX; }

  AmbientHold hold;
};

TEST_F(AmbientHoldTest, ADriftingSpriteStandsStillBetweenTicksAndOnWholePixels) {
  for (bool ambient : {true, false}) {
    SpriteRenderer* sprite = nullptr;
    Build([&] {
      AddCamera();
      GameObject& cloud = GameObject::Create("Cloud");
      sprite = &cloud.AddComponent<SpriteRenderer>();
      sprite->color = kHeldRed;
      sprite->ambient = ambient;
    });
    Transform& at = sprite->transform();
    at.SetPosition({10.013f, 1, 0});
    const float seconds = 5 * kTickSeconds;
    PaintAt(seconds);
    float shown = RedLeft();
    // A third of a pixel a frame, three frames within the tick.
    for (int frame = 1; frame <= 2; ++frame) {
      at.Translate({1 / (3 * kUnitPixels), 0, 0});
      PaintAt(seconds + frame * kTickSeconds / 3.5f);
      if (ambient) {
        EXPECT_EQ(RedLeft(), shown) << "held between ticks, frame " << frame;
      } else {
        EXPECT_NEAR(RedLeft(), shown + frame * 1 / 3.0f, 1e-3f) << "frame " << frame;
      }
    }
    if (!ambient) continue;
    PaintAt(seconds + kTickSeconds);
    float exact = Camera::main()->WorldToScreenPoint(at.position()).x - kUnitPixels / 2;
    EXPECT_NEAR(RedLeft(), std::round(exact), 1e-3f) << "the next tick shows it, on a pixel";
    EXPECT_NE(RedLeft(), shown);
  }
}

TEST_F(AmbientHoldTest, AViewThatMovesShowsHeldDriftAtOnce) {
  Build([] {
    AddCamera();
    auto& sprite = GameObject::Create("Cloud").AddComponent<SpriteRenderer>();
    sprite.color = kHeldRed;
    sprite.ambient = true;
  });
  PaintAt(0);
  float shown = RedLeft();
  Camera::main()->transform().Translate({1, 0, 0});
  PaintAt(kTickSeconds / 2);
  EXPECT_NEAR(RedLeft(), shown - kUnitPixels, 1e-3f);
}

class AmbientSkeletonTest : public AmbientHoldTest {
 protected:
  SkeletonAnimation& Place() {
    auto data = SkeletonData::Parse(kSwayingDot, "dot.json").data;
    EXPECT_TRUE(data);
    SkeletonAnimation* skeleton = nullptr;
    Build([&] {
      AddCamera();
      GameObject& object = GameObject::Create("Runner");
      object.transform().SetPosition({10, 1, 0});
      skeleton = &object.AddComponent<SkeletonAnimation>();
      skeleton->skeletonData = data;
      object.AddComponent<MeshRenderer>();
    });
    return *skeleton;
  }
};

TEST_F(AmbientSkeletonTest, ALoopInPlaceIsHeldButMovingOrAnotherAnimationShowsAtOnce) {
  SkeletonAnimation& skeleton = Place();
  skeleton.SetAnimation(0, "sway", true);
  Frames(1);
  PaintAt(0);
  float shown = RedLeft();
  Frames(1);  // the sway moves the dot by a 30th of a unit: some 2.7 pixels
  PaintAt(kTickSeconds / 2);
  EXPECT_EQ(RedLeft(), shown) << "a loop in place is held until the tick";

  skeleton.transform().Translate({0.5f, 0, 0});
  PaintAt(kTickSeconds / 2);
  EXPECT_GT(RedLeft(), shown + kUnitPixels / 2) << "moving shows at once";

  shown = RedLeft();
  skeleton.SetAnimation(0, "lean", true);
  Frames(1);
  PaintAt(kTickSeconds / 2);
  EXPECT_LT(RedLeft(), shown - kUnitPixels / 2) << "another animation shows at once";

  skeleton.SetAnimation(0, "sway", false);
  Frames(1);
  PaintAt(2 * kTickSeconds);
  shown = RedLeft();
  Frames(1);
  PaintAt(2.5f * kTickSeconds);
  EXPECT_NE(RedLeft(), shown) << "a one-shot is never held";
}

TEST_F(AmbientSkeletonTest, TheNextTickIsDueOnlyWhileSomethingIsHeld) {
  SkeletonAnimation& skeleton = Place();
  skeleton.SetAnimation(0, "sway", true);
  Frames(1);
  PaintAt(3 * kTickSeconds + 0.01f);
  EXPECT_NEAR(hold.SecondsToNextTick(1), kTickSeconds - 0.01f, 1e-5f);
  EXPECT_NEAR(hold.SecondsToNextTick(0.5f), 2 * (kTickSeconds - 0.01f), 1e-5f) << "slowed down";
  EXPECT_LT(hold.SecondsToNextTick(0), 0) << "paused: game time brings no tick";
  skeleton.gameObject().SetActive(false);
  PaintAt(3 * kTickSeconds + 0.02f);
  EXPECT_LT(hold.SecondsToNextTick(1), 0) << "nothing shown waits for the clock";
}

}  // namespace
