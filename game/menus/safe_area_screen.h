#pragma once
// Fits a UI element to the screen's safe area when it wakes: its anchors become the safe area as
// fractions of the screen, so the element covers just that part of its full-screen parent
// (offsets set in the scene are kept). A phone turned on its side moves its notch to a side, so
// the element is fitted again whenever the screen or its safe area changes.

#include "platform/engine.h"

namespace game {

class SafeAreaScreen : public engine::Component {
 public:
  engine::RectTransform* rectTransform = nullptr;  // its own, so it lives as long as this
  engine::Rect rectSafeArea;                       // pixels, as read when it woke
  engine::Vector2 minAnchor;
  engine::Vector2 maxAnchor;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Fit();
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
};

}  // namespace game
