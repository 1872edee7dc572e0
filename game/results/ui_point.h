#pragma once
// Points of the UI in the units the coin burst works in.
//
// A UI element's position on the screen is its pivot where it is drawn, in screen pixels (the
// world position of an element on an overlay canvas). The burst starts from such a point.

#include "platform/engine.h"

namespace game {

// The element's pivot on the screen, parents' scales included, in pixels; z is 0.
engine::Vector3 UiWorldPosition(const engine::RectTransform& element);
// The element's pivot relative to its parent's pivot, in canvas units: where it sits within its
// parent.
engine::Vector3 UiLocalPosition(const engine::RectTransform& element);
// A screen point relative to the element's pivot, in the element's canvas units.
engine::Vector2 ScreenToUiLocal(const engine::RectTransform& element, engine::Vector3 screen);

}  // namespace game
