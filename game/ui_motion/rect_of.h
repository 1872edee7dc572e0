#pragma once
// The rectangle transform of a UI element that a tween moves by its anchored position.

#include "platform/engine.h"

namespace game {

// Throws MissingReferenceError, which the frame loop logs, when the object is not a UI element.
inline engine::RectTransform& RectOf(engine::GameObject& object) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform());
  if (!rect) {
    throw engine::MissingReferenceError("'" + object.name() +
                                        "' is not a UI element: it has no rectangle transform.");
  }
  return *rect;
}

}  // namespace game
