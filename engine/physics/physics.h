#pragma once
// The physics module: each loaded scene's world steps once per fixed step, after FixedUpdate, and
// its contacts are delivered after every world has stepped.

#include <array>
#include <string>

#include "engine/core/module.h"

namespace engine {

class FrameLoop;
class PhysicsWorld;

// The names of the 32 layers, as LayerMask reads and sets them.
using LayerNames = std::array<std::string, 32>;
// The names every engine starts with.
const LayerNames& BuiltInLayerNames();

class PhysicsModule : public Module {
 public:
  explicit PhysicsModule(FrameLoop& frame);
  // The active scene's world, for the queries; throws while no scene is loaded.
  static PhysicsWorld& ActiveWorld();

  LayerNames layerNames = BuiltInLayerNames();

 private:
  void Step();
};

}  // namespace engine
