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

// The value a tween writes, for a value on its path: a scale whose start and end lie on one side
// of zero stays on that side, so an ease that overshoots (Back, Elastic) towards zero shrinks the
// element to nothing rather than turn it inside out. A flip the caller asks for (1 to -1) still
// passes through zero; a scale written negative on purpose, a mirror, is the caller's.
TweenValue KeptOnItsSide(const TweenRecord& record, TweenValue value);

// The end value a play heads for, from the start value: the caller's end value, except that a
// rotation the shorter way round may end on angles 360 degrees away from it.
TweenValue PathEnd(const TweenRecord& record);

}  // namespace engine
