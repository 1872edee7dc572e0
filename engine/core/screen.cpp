/*
 * Keeps the screen size and derives the safe area from an optional override; the static Screen
 * calls forward to the module.
 */
#include "engine/core/screen.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/screen.h"

namespace engine {

void ScreenModule::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

Rect ScreenModule::safeArea() const {
  const float w = static_cast<float>(width_);
  const float h = static_cast<float>(height_);
  if (!safeAreaOverride_) return {0, 0, w, h};
  const Rect& area = *safeAreaOverride_;
  // A value that is not a number would make every anchor derived from it NaN.
  auto within = [](float v, float high) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, high) : 0;
  };
  float x0 = within(area.x, w);
  float y0 = within(area.y, h);
  // Edges are clamped rather than sizes: x 100 and width 2000 on a 1080 wide screen give edges 100
  // and 1080, so a width of 980. A width that is not finite reaches the right edge.
  float x1 = std::isfinite(area.width) ? within(area.x + area.width, w) : w;
  float y1 = std::isfinite(area.height) ? within(area.y + area.height, h) : h;
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

int Screen::width() { return ModuleOf<ScreenModule>().width(); }
int Screen::height() { return ModuleOf<ScreenModule>().height(); }
Rect Screen::safeArea() { return ModuleOf<ScreenModule>().safeArea(); }
void Screen::SetSafeAreaOverride(std::optional<Rect> area) {
  ModuleOf<ScreenModule>().SetSafeAreaOverride(area);
}

}  // namespace engine
