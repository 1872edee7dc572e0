#pragma once
// Puts the UI layer on its object on the scene's main camera, once, on its first frame.

#include "platform/engine.h"

namespace game {

class CanvasElement : public engine::Component {
 public:
  void Start() override;
};

// The camera of the active object tagged "MainCamera"; a scene without one is a set-up error,
// thrown for the frame loop to log.
engine::Ref<engine::Camera> MainCameraOfScene();

}  // namespace game
