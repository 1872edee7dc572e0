#pragma once
// The one place the game reads the screen's safe area from.

#include <optional>

#include "platform/engine/ui.h"

namespace game {

// The part of the screen, in pixels from the bottom left, that no notch or home bar covers: the
// whole window on the desktop, or the override.
engine::Rect DeviceSafeArea();
// A phone's cut-outs for tests; std::nullopt goes back to the whole window.
void SetDeviceSafeAreaOverride(std::optional<engine::Rect> area);

}  // namespace game
