#pragma once
// A scene with a canvas and one panel on it, driven at exact 1/60 s frames, so a half-second
// tween takes 30 frames.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/tween.h"
#include "tests/support/engine_fixture.h"

namespace uimotiontest {

constexpr float kDuration = 0.5f;
constexpr int kDurationFrames = 30;

class UiMotionTest : public enginetest::EngineTest {
 protected:
  UiMotionTest() {
    Load(AddScene("s", [] {
      engine::GameObject& canvas = engine::GameObject::CreateWith<engine::RectTransform>("canvas");
      canvas.AddComponent<engine::Canvas>();
      static_cast<engine::RectTransform&>(canvas.transform()).Fill();
      AddElement("panel", canvas);
    }));
    panel = engine::GameObject::Find("panel");
  }

  static engine::RectTransform& AddElement(const std::string& name, engine::GameObject& parent) {
    engine::GameObject& o = engine::GameObject::CreateWith<engine::RectTransform>(name);
    o.transform().SetParent(&parent.transform(), false);
    auto& rect = static_cast<engine::RectTransform&>(o.transform());
    rect.sizeDelta = {300, 200};
    return rect;
  }
  engine::RectTransform& PanelRect() const {
    return static_cast<engine::RectTransform&>(panel->transform());
  }

  engine::GameObject* panel = nullptr;  // found while active; stays valid when switched off
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace uimotiontest
