#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class Hovered : public Component {
 public:
  int frames = 0;
  void OnMouseOver() override { ++frames; }
};

// How one of two overlapping colliders looks; a sorting order below zero draws nothing.
struct Look {
  int sortingOrder;
  bool onChild;  // the sprite sits on a child, as a tile's visual does
  bool rendererEnabled = true;
};

struct OverlapCase {
  const char* name;
  Look first;   // joins the physics world first
  Look second;  // joins it second
  bool secondWins;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

GameObject& Overlapping(const std::string& name, Look look) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition({0.5f, 0.5f, 0});
  object.AddComponent<BoxCollider2D>();
  object.AddComponent<Hovered>();
  if (look.sortingOrder >= 0) {
    GameObject* holder = &object;
    if (look.onChild) {
      holder = &GameObject::Create(name + " visual");
      holder->transform().SetParent(&object.transform(), false);
    }
    auto& sprite = holder->AddComponent<SpriteRenderer>();
    sprite.sortingOrder = look.sortingOrder;
    sprite.SetEnabled(look.rendererEnabled);
  }
  return object;
}

class PointerOverTest : public EngineTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PointerOverTest, TheObjectDrawnOnTopGetsThePointer) {
  const OverlapCase& c = GetParam();
  Load(AddScene("s", [&] {
    GameObject& camera = GameObject::Create("camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    Overlapping("first", c.first);
    Overlapping("second", c.second);
  }));
  Frames(1);  // everything has started
  Vector3 screen = Camera::main()->WorldToScreenPoint({0.5f, 0.5f, 0});
  engine.PointerMove(screen.xy());
  Frames(2);
  int first = GameObject::Find("first")->GetComponent<Hovered>()->frames;
  int second = GameObject::Find("second")->GetComponent<Hovered>()->frames;
  EXPECT_EQ(first, c.secondWins ? 0 : 2);
  EXPECT_EQ(second, c.secondWins ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerOverTest,
    ::testing::Values(
        // A tile (its sprite on a child) resting in front of the terrain built before it.
        OverlapCase{"TileInFrontOfEarlierTerrain", {1, false}, {5, true}, true},
        OverlapCase{"TileInFrontOfLaterTerrain", {5, true}, {1, false}, false},
        // Equal sorting orders draw in scene order: the later object is on top.
        OverlapCase{"EqualOrdersLaterIsOnTop", {2, false}, {2, false}, true},
        OverlapCase{"UndrawnColliderLosesToADrawnOne", {-1, false}, {0, false}, true},
        OverlapCase{"UndrawnLaterColliderLosesToo", {0, false}, {-1, false}, false},
        OverlapCase{"AHiddenSpriteDrawsNothing", {1, false}, {5, true, false}, false},
        OverlapCase{"NeitherDrawnTheFirstRegisteredWins", {-1, false}, {-1, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Turned off, the phase calls nothing, even with the pointer over a collider; on again, it calls.
TEST_F(EngineTest, PointerOverCanBeTurnedOffForARunWithNoPointer) {
  Load(AddScene("s", [&] {
    GameObject& camera = GameObject::Create("camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    Overlapping("tile", {1, false});
  }));
  Frames(1);
  engine.PointerMove(Camera::main()->WorldToScreenPoint({0.5f, 0.5f, 0}).xy());
  engine.SetPointerOverEnabled(false);
  Frames(2);
  Hovered& tile = *GameObject::Find("tile")->GetComponent<Hovered>();
  EXPECT_EQ(tile.frames, 0);
  engine.SetPointerOverEnabled(true);
  Frames(2);
  EXPECT_EQ(tile.frames, 2);
}

}  // namespace
