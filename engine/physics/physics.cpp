/*
 * Steps the physics world of each scene that the scenes module lists, once per FixedStep phase,
 * and finds the active scene's world for queries.
 */
#include "engine/physics/physics.h"

#include "engine/core/frame_loop.h"
#include "engine/core/scenes.h"
#include "engine/physics/physics_world.h"
#include "platform/engine/errors.h"
#include "platform/engine/time.h"

namespace engine {

PhysicsModule::PhysicsModule(FrameLoop& frame) {
  frame.Add(Phase::FixedStep, [this] { Step(); });
}

void PhysicsModule::Step() {
  const ScenesModule& scenes = ModuleOf<ScenesModule>();
  // The step length is a constant, so it does not depend on how long the frame took.
  scenes.ForEachScene([](Scene& scene) { scene.physics().Step(Time::kFixedDeltaTime); });
  scenes.ForEachScene([](Scene& scene) { scene.physics().DeliverContacts(); });
}

PhysicsWorld& PhysicsModule::ActiveWorld() {
  Scene* active = ModuleOf<ScenesModule>().active();
  if (!active) throw EngineError("No scene is loaded for a physics query.");
  return active->physics();
}

}  // namespace engine
