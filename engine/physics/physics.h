#pragma once
// The physics module: each loaded scene's world steps once per fixed step, after FixedUpdate, and
// its contacts are delivered after every world has stepped.

#include "engine/core/module.h"

namespace engine {

class FrameLoop;
class PhysicsWorld;

class PhysicsModule : public Module {
 public:
  explicit PhysicsModule(FrameLoop& frame);
  // The active scene's world, for the queries; throws while no scene is loaded.
  static PhysicsWorld& ActiveWorld();

 private:
  void Step();
};

}  // namespace engine
