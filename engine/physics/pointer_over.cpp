#include "engine/physics/pointer_over.h"

#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scenes.h"
#include "engine/physics/physics_world.h"
#include "engine/render/draw_order.h"
#include "engine/ui/event_system.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"

namespace engine {

// Here rather than with the engine's other calls, so that the core names no module of the
// physics'.
void Engine::SetPointerOverEnabled(bool enabled) {
  modules().Get<PointerOverModule>().SetEnabled(enabled);
}

PointerOverModule::PointerOverModule(FrameLoop& frame) {
  frame.Add(Phase::PointerOver, [this] { Run(); });
}

Collider2D* PointerOverModule::OnTop(const std::vector<Collider2D*>& under) {
  if (under.size() < 2) return under.empty() ? nullptr : under.front();
  // The last drawable whose object is a collider's object or one of its descendants gives that
  // collider its place; later in the list is nearer the front.
  std::vector<int> rank(under.size(), -1);
  std::vector<Drawable> drawn = WorldDrawablesBackToFront();
  for (size_t i = 0; i < drawn.size(); ++i) {
    for (Transform* t = &drawn[i].component->transform(); t; t = t->parent()) {
      for (size_t c = 0; c < under.size(); ++c) {
        if (&under[c]->gameObject() == &t->gameObject()) rank[c] = static_cast<int>(i);
      }
    }
  }
  size_t best = 0;
  for (size_t c = 1; c < under.size(); ++c) {
    if (rank[c] > rank[best]) best = c;
  }
  return under[best];
}

void PointerOverModule::Run() {
  if (!enabled_) return;
  if (ModuleOf<UiEventsModule>().overUi()) return;  // the UI in front takes the pointer
  Camera* camera = Camera::main();
  Scene* active = ModuleOf<ScenesModule>().active();
  if (!camera || !active) return;
  Vector3 world = camera->ScreenToWorldPoint(Vector3(ModuleOf<InputModule>().position()));
  Collider2D* over =
      OnTop(active->physics().OverlapPointAll(world.xy(), Physics2D::kDefaultRaycastLayers));
  if (over) ModuleOf<Lifecycle>().CallPointerOver(over->gameObject());
}

}  // namespace engine
