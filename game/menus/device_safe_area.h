#pragma once
// The one place the game reads the screen's safe area from.

#include "platform/engine/ui.h"

namespace game {

// The part of the screen, in pixels from the bottom left, that no notch or home bar covers.
engine::Rect DeviceSafeArea();

}  // namespace game
