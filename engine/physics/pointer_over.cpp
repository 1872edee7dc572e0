#include "engine/physics/pointer_over.h"

#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scenes.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/event_system.h"
#include "platform/engine/camera.h"

namespace engine {

PointerOverModule::PointerOverModule(FrameLoop& frame) {
  frame.Add(Phase::PointerOver, [this] { Run(); });
}

void PointerOverModule::Run() {
  if (ModuleOf<UiEventsModule>().overUi()) return;  // the UI in front takes the pointer
  Camera* camera = Camera::main();
  Scene* active = ModuleOf<ScenesModule>().active();
  if (!camera || !active) return;
  Vector3 world = camera->ScreenToWorldPoint(Vector3(ModuleOf<InputModule>().position()));
  Collider2D* over = active->physics().OverlapPoint(world.xy(), Physics2D::kDefaultRaycastLayers);
  if (over) ModuleOf<Lifecycle>().CallPointerOver(over->gameObject());
}

}  // namespace engine
