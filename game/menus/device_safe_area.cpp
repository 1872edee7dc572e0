/*
 * Answers from one optional rectangle that the whole process shares; while it is empty, the area
 * is worked out from the current window size on each call.
 */
#include "game/menus/device_safe_area.h"

#include "platform/engine/screen.h"

namespace game {

namespace {
std::optional<engine::Rect>& Override() {
  static std::optional<engine::Rect> area;
  return area;
}
}  // namespace

engine::Rect DeviceSafeArea() {
  if (Override()) return *Override();
  return {0, 0, static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

void SetDeviceSafeAreaOverride(std::optional<engine::Rect> area) { Override() = area; }

}  // namespace game
