// The landscape behind every level: behind everything on the stage, touching nothing, and a sky
// whose clouds never run out.

#include "content/stage/scenery.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/parallax_back_ground.h"
#include "tests/content/levels/level_scene.h"

using namespace engine;
using testsupport::Harness;

namespace {

constexpr const char* kLevel =
    "coins: 1\nstock: box 1\ngrid:\n"
    "#..........#\n"
    "#.>......@.#\n"
    "############\n";

class SceneryTest : public ::testing::Test {
 protected:
  SceneryTest() {
    leveltest::RegisterLevel(h, "241", kLevel);
    h.Do("scene 241\nframes 1");
  }
  GameObject& scenery() { return h.Object("Scenery"); }
  Harness h;
};

TEST_F(SceneryTest, IsDrawnBehindEverythingOnTheStageAndTouchesNothing) {
  auto inScenery = [&](const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
      if (&t->gameObject() == &scenery()) return true;
    }
    return false;
  };
  int backmostOfStage = 1 << 30, frontmostOfScenery = -(1 << 30), sceneryParts = 0;
  for (SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>()) {
    if (inScenery(sprite->gameObject())) {
      frontmostOfScenery = std::max(frontmostOfScenery, sprite->sortingOrder);
      ++sceneryParts;
    } else {
      backmostOfStage = std::min(backmostOfStage, sprite->sortingOrder);
    }
  }
  EXPECT_GT(sceneryParts, 20);
  EXPECT_LT(frontmostOfScenery, backmostOfStage);
  EXPECT_TRUE(scenery().GetComponentsInChildren<Collider2D>().empty());
}

TEST_F(SceneryTest, TheCloudsDriftSlowlyAndTheHillsStay) {
  auto drifting = scenery().GetComponentsInChildren<game::ParallaxBackGround>();
  ASSERT_EQ(drifting.size(), 4u);  // two layers, two copies each
  for (auto* strip : drifting) {
    EXPECT_GT(strip->speed, 0);
    EXPECT_LE(strip->speed, 0.5f) << "calm: no faster than a quarter of the runner's walk";
  }
  Vector3 hills = h.Object("NearHills").transform().position();
  h.Do("seconds 10");
  EXPECT_EQ(h.Object("NearHills").transform().position(), hills);
}

// Over many wraps the two copies of each layer still cover the stretch the widest view can see,
// and stay on their line.
TEST_F(SceneryTest, EachCloudLayerCoversTheViewForEver) {
  constexpr float kSeen = 30;  // half the width a tablet sees of the widest stage, with room
  float centerX = 6;           // the stage's centre
  auto drifting = scenery().GetComponentsInChildren<game::ParallaxBackGround>();
  std::vector<float> lines;
  for (auto* strip : drifting) lines.push_back(strip->transform().position().y);
  for (int frame = 0; frame < 6000; ++frame) {  // half an hour of third-second frames
    h.Do("frames 1 0.333");
    for (size_t layer = 0; layer < drifting.size(); layer += 2) {
      float a = drifting[layer]->transform().position().x;
      float b = drifting[layer + 1]->transform().position().x;
      float half = 40;  // each copy reaches half its strip each way
      float left = std::min(a, b) - half, right = std::max(a, b) + half;
      bool joined = std::abs(a - b) <= 2 * half + 0.5f;
      ASSERT_TRUE(joined && left <= centerX - kSeen && right >= centerX + kSeen)
          << "layer " << layer / 2 << " at frame " << frame << ": copies at " << a << ", " << b;
      ASSERT_EQ(drifting[layer]->transform().position().y, lines[layer]);
    }
  }
}

}  // namespace
