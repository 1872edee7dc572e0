#pragma once
// One tween recipe of a UIButtonTween, edited in the scene.

#include "platform/engine.h"
#include "platform/tween.h"

namespace game {

struct TargetTween {
  engine::Ref<engine::GameObject> targetObject;  // the UI element to animate
  engine::Ease tweenType = engine::Ease::Linear;
  engine::Vector3 from;  // kept for the scenes that set it; no operation reads it
  // The end value: the scale (x, y, z), the x or the y of the anchored position, or the alpha (x).
  engine::Vector3 to;
  float time = 0;  // seconds
};

}  // namespace game
