#pragma once
// Reading and writing the property a tween moves, on its target component.

#include "engine/tween/tween_runner.h"

namespace engine {

// The target must be the component the property belongs to (a RectTransform for anchored
// positions, a CanvasGroup or Graphic for alphas, a Transform otherwise).
TweenValue ReadProperty(TweenProperty property, Component& target);
void WriteProperty(TweenProperty property, Component& target, const TweenValue& value);

// How many of the three floats the property uses.
int PropertyWidth(TweenProperty property);

// The end value a play heads for, from the start value: the caller's end value, except that a
// rotation the shorter way round may end on angles 360 degrees away from it.
TweenValue PathEnd(const TweenRecord& record);

}  // namespace engine
