#pragma once
// The runner's head: a small solid collider at the top of its body that says "ouch" when it
// meets the ground or a wall from below, as it does when a bounce lifts it into a ceiling.

#include "platform/engine.h"

namespace game {

class HeadCollisionController : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
