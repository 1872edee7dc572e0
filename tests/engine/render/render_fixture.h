#pragma once
// A fresh engine on a 450 × 800 screen with one scene built by the test, and helpers that read
// a painted draw list back as geometry.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/frame_painter.h"
#include "platform/engine.h"

namespace rendertest {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

struct Bounds {
  float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
  bool empty() const { return minX > maxX; }
  void Add(engine::Vector2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
};

// The box around every vertex of the given colour that is fully opaque in it (the shape itself,
// not its soft edge).
inline Bounds BoundsOfColor(const engine::DrawList& list, engine::Color color) {
  Bounds b;
  for (const engine::DrawVertex& v : list.vertices()) {
    if (v.color == color) b.Add(v.position);
  }
  return b;
}

// Expects something drawn, every vertex of it inside `area` give or take the soft edge of filled
// shapes, and the whole at least `width` by `height` across.
inline void ExpectDrawnInside(const engine::DrawList& list, Bounds area, float width,
                              float height) {
  ASSERT_GT(list.triangleCount(), 0);
  Bounds b;
  for (const engine::DrawVertex& v : list.vertices()) b.Add(v.position);
  const float edge = engine::DrawList::kSoftEdgeReach + 0.01f;
  EXPECT_GE(b.minX, area.minX - edge);
  EXPECT_LE(b.maxX, area.maxX + edge);
  EXPECT_GE(b.minY, area.minY - edge);
  EXPECT_LE(b.maxY, area.maxY + edge);
  EXPECT_GT(b.maxX - b.minX, width);
  EXPECT_GT(b.maxY - b.minY, height);
}

// Index of the first vertex of the given colour, or -1: tells what was drawn first.
inline int FirstVertexOf(const engine::DrawList& list, engine::Color color) {
  for (size_t i = 0; i < list.vertices().size(); ++i) {
    if (list.vertices()[i].color == color) return static_cast<int>(i);
  }
  return -1;
}

// A look of the tests' own, under a name the engine never heard of: a card over its whole span in
// its colour's half shade (so the plain shape's own colour shows nowhere when it draws), and what
// it was last asked to draw.
struct FixtureLook {
  static constexpr const char* kName = "TestCard";
  int draws = 0;
  engine::Vector2 size;
  engine::Color color;
  float seconds = -1;

  void RegisterWith(engine::Engine& engine) {
    engine.RegisterLook(kName, [this](engine::Painter& paint, engine::Vector2 spanned,
                                      engine::Color given, float time) {
      ++draws;
      size = spanned;
      color = given;
      seconds = time;
      paint.Rect({0, 0}, spanned, engine::Shade(given, 0.5f));
    });
  }
};

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    engine::Debug::SetTerminalEnabled(false);
    engine.SetScreenSize(kWidth, kHeight);
  }

  void Build(std::function<void()> build) {
    engine.RegisterScene(std::string("s").append(std::to_string(engine.sceneCount())),
                         std::move(build));
    engine.LoadSceneNow(engine.sceneCount() - 1);
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
  // The camera every world test looks through: centred on (10, 1), 10 units tall.
  static engine::Camera& AddCamera(bool orthographic = true) {
    engine::GameObject& object = engine::GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({10, 1, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = orthographic;
    camera.orthographicSize = 5;
    return camera;
  }
  const engine::DrawList& Paint() {
    engine::PaintFrame(list, settings);
    return list;
  }

  engine::Engine engine;
  engine::LogCapture log;
  engine::DrawList list;
  engine::PaintSettings settings;
};

}  // namespace rendertest
