#pragma once
// Switches an object off once, a set time into the scene. Nothing is destroyed, and nothing
// switches the object back on.

#include "platform/engine.h"

namespace game {

class AutoDestroy : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectDes;
  float timeDes = 0;  // seconds of game time from the first frame

  void Start() override;
};

}  // namespace game
