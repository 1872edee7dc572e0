#pragma once
// An element button: each press spends one unit of its stock and creates a tile, held by the
// pointer from then on. Its label shows the stock.

#include "platform/engine.h"

namespace game {

class ElementBtnController : public engine::Component {
 public:
  int counterPress = 0;
  engine::Ref<engine::GameObject> objTut;
  engine::Ref<engine::Animator> animTut;

  static constexpr const char* kTemplates[] = {"Prefabs/Objects/Box", "Prefabs/Objects/Steel",
                                               "Prefabs/Objects/Bounce-Jump"};

  void ButtonObjeccts(int idObject);

  void Start() override;
  void Update() override;
};

}  // namespace game
