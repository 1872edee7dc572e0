#pragma once
// Keeps its object behind and above a target: 5 units to the left, 2 up, at its own depth.

#include "platform/engine.h"

namespace game {

class FollowPlayer : public engine::Component {
 public:
  engine::Ref<engine::Transform> player;  // set in the scene

  static constexpr engine::Vector2 kOffset{-5, 2};

  void Update() override;
};

}  // namespace game
