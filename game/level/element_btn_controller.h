#pragma once
// An element button: each press spends one unit of its stock and creates a tile, held by the
// pointer from then on. Its label shows the stock.
//
// Two gestures make a tile: a tap (the button's click), after which the tile follows the pointer
// until the next release; or a press that is dragged off the button, which makes the tile the
// moment the pointer leaves it, so the tile is under the finger and the same release puts it down.

#include "platform/engine.h"

namespace game {

class ElementBtnController : public engine::Component {
 public:
  int counterPress = 0;
  // The element id its click passes to ButtonObjeccts, by which a tile a death keeps finds the
  // stock it came from.
  int idObject = 0;
  engine::Ref<engine::GameObject> objTut;
  engine::Ref<engine::Animator> animTut;

  static constexpr const char* kTemplates[] = {"Prefabs/Objects/Box", "Prefabs/Objects/Steel",
                                               "Prefabs/Objects/Bounce-Jump"};

  void ButtonObjeccts(int idObject);

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void FollowDragOut();

  bool pressedLastFrame_ = false;
  bool draggedOut_ = false;  // this press has made its tile; its release must not click again
};

}  // namespace game
