#pragma once
// An object with a lifetime: after LifeTime seconds of game time it drops to a quarter of its
// size and alpha, then shrinks and fades to nothing over five more seconds and is destroyed.
// Both clocks are game time, so a paused game keeps it as it is.

#include "platform/engine.h"

namespace game {

class DestroyGameObject : public engine::Component {
 public:
  float LifeTime = 5;
  float startTime = 0;
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Color color;
  bool dying = false;

  // Where the fade starts, and how fast it goes: a quarter, lost at a twentieth a second.
  static constexpr float kFadeStart = 0.25f;
  static constexpr float kFadeRate = 0.05f;

  void Start() override;
  void Update() override;

 private:
  engine::Sequence Fade();
};

}  // namespace game
