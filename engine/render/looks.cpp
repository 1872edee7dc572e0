/*
 * Keeps drawing functions under names and runs one to draw a sprite or image. RegisterLook fills
 * the running engine's LooksModule; PaintLook skips what is not drawable, wraps the list and
 * transform in a Painter and lets the module find and call the look.
 */
#include "engine/render/looks.h"

#include "engine/render/shape_mesh.h"
#include "platform/engine/log.h"
#include "platform/engine/runtime.h"

namespace engine {

void LooksModule::Register(std::string name, Look look) {
  looks_.insert_or_assign(std::move(name), std::move(look));
}

void LooksModule::Paint(std::string_view name, Painter& paint, Vector2 size, Color color,
                        float seconds) {
  auto it = looks_.find(name);
  if (it != looks_.end()) {
    it->second(paint, size, color, seconds);
    return;
  }
  // The insertion succeeds just the first time a name is seen, which limits the error to one per
  // name.
  if (reportedUnknown_.emplace(name).second) {
    Debug::LogError("No look is registered under the name '" + std::string(name) +
                    "': what names it draws nothing.");
  }
}

// Here rather than with the engine's other registrations, so that the core names no module of
// the renderer's.
void Engine::RegisterLook(std::string name, Look look) {
  modules().Get<LooksModule>().Register(std::move(name), std::move(look));
}

void PaintLook(DrawList& list, std::string_view look, Vector2 size, Color color,
               const Affine2D& toScreen, float seconds) {
  if (!IsDrawable(size, color)) return;
  Painter paint(list, toScreen);
  ModuleOf<LooksModule>().Paint(look, paint, size, color, seconds);
}

}  // namespace engine
