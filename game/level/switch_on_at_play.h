#pragma once
// Switches components on the moment the runner sets off. A level's timed blocks wait on one, so
// their clocks count from Play: the time the player takes to lay tiles is never run down.

#include <vector>

#include "game/level/player_anim_controller.h"
#include "platform/engine.h"

namespace game {

class SwitchOnAtPlay : public engine::Component {
 public:
  // Left switched off by the scene; each is switched on once, together.
  std::vector<engine::Ref<engine::Component>> components;
  engine::Ref<PlayerAnimController> runner;  // found on the first frame

  void Start() override;
  void Update() override;
};

}  // namespace game
