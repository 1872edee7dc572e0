#pragma once
// Fits a UI element to the screen's safe area, once, when it wakes: its anchors become the safe
// area as fractions of the screen, so the element covers just that part of its full-screen
// parent (offsets set in the scene are kept). Turning the screen later does not refit it.

#include "platform/engine.h"

namespace game {

class SafeAreaScreen : public engine::Component {
 public:
  engine::RectTransform* rectTransform = nullptr;  // its own, so it lives as long as this
  engine::Rect rectSafeArea;                       // pixels, as read when it woke
  engine::Vector2 minAnchor;
  engine::Vector2 maxAnchor;

  void Awake() override;
};

}  // namespace game
