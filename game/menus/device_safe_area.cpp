#include "game/menus/device_safe_area.h"

#include "platform/engine/screen.h"

namespace game {

// The desktop has no cut-outs: its whole window is safe.
engine::Rect DeviceSafeArea() {
  return {0, 0, static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

}  // namespace game
