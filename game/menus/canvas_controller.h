#pragma once
// Keeps a UI layer on the current scene's main camera: a layer that survives scene loads picks up
// each new scene's camera within a quarter of a second.

#include "platform/engine.h"

namespace game {

class CanvasController : public engine::Component {
 public:
  void Start() override;

 private:
  engine::Sequence FollowMainCamera();
};

}  // namespace game
