#pragma once
// A bounce pad's own reaction to the runner landing on it: a sound and its squash animation.
// The bounce itself is the runner's side of the same contact.

#include "platform/engine.h"

namespace game {

class BounceController : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
