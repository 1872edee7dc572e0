#pragma once
// The pointer-over module: every frame, OnMouseOver for the object under the pointer, unless a
// press on the UI holds the pointer. Where colliders overlap under the pointer, the one whose
// object is drawn on top gets it: an object's picture is what its own renderers and those of its
// descendants draw, ranked as the world painter draws it (engine/render/draw_order.h), so an
// object resting in front of a wall is picked up, not the wall. A collider that draws nothing ranks
// below every drawn one; among equals the first to join the physics world wins.

#include <vector>

#include "engine/core/module.h"

namespace engine {

class FrameLoop;
class Collider2D;

class PointerOverModule : public Module {
 public:
  explicit PointerOverModule(FrameLoop& frame);

  // Of the colliders under the pointer (in the order they joined the world), the one on top.
  static Collider2D* OnTop(const std::vector<Collider2D*>& under);

  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  void Run();

  bool enabled_ = true;
};

}  // namespace engine
