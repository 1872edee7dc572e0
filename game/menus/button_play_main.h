#pragma once
// The main menu's Play: continues with the last level entered ("lvSave"), or level 1 for a new
// player, loading it asynchronously. A stored value that names no level of the game (zero,
// negative, past the last level, or not a whole number) is logged and level 1 starts instead, so
// Play can never be dead.

#include "platform/engine.h"

namespace game {

class ButtonPlayMain : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;

  void Start() override;

 private:
  engine::Sequence Play();
};

}  // namespace game
