#pragma once
// Shrinks a UI element, keeping its shape, until it fits whole inside its parent's rectangle less
// a margin on every side; it is never grown past its own size. A card laid out once in reference
// units then holds at every window shape, and what it holds keeps its own layout and sizes
// (a page of level buttons keeps its count of buttons). Refitted whenever the parent's size
// changes, as it does when the window is resized. The element's own scale is this component's:
// grow it in by scaling its parent.

#include "platform/engine.h"

namespace game {

class FitInParent : public engine::Component {
 public:
  float margin = 0;  // reference units of the parent, kept clear on every side

  void Awake() override;
  void LateUpdate() override;

 private:
  void Fit();
};

}  // namespace game
