#pragma once
// The pointer-over module: every frame, OnMouseOver for the object whose collider is under the
// pointer, unless a press on the UI holds the pointer.

#include "engine/core/module.h"

namespace engine {

class FrameLoop;

class PointerOverModule : public Module {
 public:
  explicit PointerOverModule(FrameLoop& frame);

 private:
  void Run();
};

}  // namespace engine
