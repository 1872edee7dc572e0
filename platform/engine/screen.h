#pragma once
// The screen the game is shown on, in pixels, origin at the bottom left.

#include <optional>

#include "platform/engine/ui.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();

  // The part of the screen that no notch, rounded corner or home bar covers. On the desktop it is
  // the whole window. An override (a phone's cut-outs, set by tests and the driver) stands in for
  // the device's own; it is kept through resizes but never reaches past the screen's edges.
  static Rect safeArea();
  // std::nullopt goes back to the whole window.
  static void SetSafeAreaOverride(std::optional<Rect> area);
};

}  // namespace engine
