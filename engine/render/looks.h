#pragma once
// The looks module: the looks content registers by name (Engine::RegisterLook), and the drawing
// of a sprite or an image that names one.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/module.h"
#include "engine/render/draw_list.h"
#include "platform/engine/painter.h"
#include "platform/skeleton.h"

namespace engine {

class LooksModule : public Module {
 public:
  // A later look under the same name replaces the earlier one, as templates do.
  void Register(std::string name, Look look);
  bool Has(std::string_view name) const { return looks_.find(name) != looks_.end(); }
  // An unknown name draws nothing; the log says so the first time it is asked for, not every
  // frame it stays unknown.
  void Paint(std::string_view name, Painter& paint, Vector2 size, Color color, float seconds);

 private:
  std::map<std::string, Look, std::less<>> looks_;
  std::set<std::string, std::less<>> reportedUnknown_;
};

// Draws the running engine's look named `look` spanning `size` around its local origin, through
// `toScreen` (its local frame to screen pixels).
void PaintLook(DrawList& list, std::string_view look, Vector2 size, Color color,
               const Affine2D& toScreen, float seconds);

}  // namespace engine
