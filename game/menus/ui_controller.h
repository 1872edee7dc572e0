#pragma once
// Puts the coin bar's lasting UI layer, "CanvasCoins", on the main camera of the scene that has
// just come up.

#include "platform/engine.h"

namespace game {

class UIController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvasCoins;

  void Start() override;
};

}  // namespace game
