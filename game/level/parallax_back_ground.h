#pragma once
// A background strip that drifts left for ever: it moves along its own left axis and, once past
// endX, jumps back to startX at the same height. Two strips one length apart make a seamless
// loop.

#include "platform/engine.h"

namespace game {

class ParallaxBackGround : public engine::Component {
 public:
  float speed = 0;  // world units per second of game time
  float startX = 0;
  float endX = 0;

  void Update() override;
};

}  // namespace game
