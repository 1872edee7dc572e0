/*
 * Moves a background strip in a small scene of its own and checks its position after counted
 * frames of 1/60 s. With a speed of 3 a frame moves it 0.05 units and 60 frames move it 3. The
 * strip runs from startX 10 to endX -10 and then starts again.
 */
#include "game/level/parallax_back_ground.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;
using game::ParallaxBackGround;

namespace {

class ParallaxTest : public EngineTest {
 protected:
  ~ParallaxTest() override { Time::SetTimeScale(1); }
  void Build(Vector3 at, Vector3 euler = {}) {
    AddScene("Sky", [this, at, euler] {
      GameObject& strip = GameObject::Create("Clouds");
      strip.transform().SetPosition(at);
      strip.transform().SetEulerAngles(euler);
      auto& p = strip.AddComponent<ParallaxBackGround>();
      p.speed = 3;
      p.startX = 10;
      p.endX = -10;
      // The strip exists only once the scene is built, so the builder itself hands out the Ref
      // that the tests read after Load.
      transform = strip.transform().ref<Transform>();
    });
    Load(0);
  }
  Ref<Transform> transform;
};

TEST_F(ParallaxTest, DriftsLeftAtItsSpeedInGameTime) {
  Build({4, 3, 2});
  Frames(60);
  EXPECT_NEAR(transform->position().x, 1, 1e-3f);
  EXPECT_EQ(transform->position().y, 3);
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_NEAR(transform->position().x, 1, 1e-3f);
}

TEST_F(ParallaxTest, PastTheEndItJumpsBackToTheStartKeepingItsHeightWithZAtZero) {
  Build({-9.02f, 3, 2});
  Frames(19);  // 0.95 units: not yet past -10
  EXPECT_NEAR(transform->position().x, -9.97f, 1e-3f);
  EXPECT_EQ(transform->position().z, 2);
  // The twentieth step reaches -10.02, and the same frame already shows the strip at the start.
  Frames(1);  // past -10
  EXPECT_EQ(transform->position(), Vector3(10, 3, 0));
  Frames(60);
  EXPECT_NEAR(transform->position().x, 7, 1e-3f);
}

TEST_F(ParallaxTest, MovesAlongItsOwnLeftAxis) {
  Build({0, 3, 0}, {0, -180, 0});  // turned round: its left points to +X
  Frames(60);
  EXPECT_NEAR(transform->position().x, 3, 1e-3f);
}

}  // namespace
