/*
 * Polls isMoving each frame and enables the list once it is set.
 */
#include "game/level/switch_on_at_play.h"

namespace game {

using namespace engine;

void SwitchOnAtPlay::Start() { runner = RefOf(FindObjectOfType<PlayerAnimController>()); }

void SwitchOnAtPlay::Update() {
  if (!runner->isMoving) return;
  for (const Ref<Component>& component : components) {
    if (Component* c = component.get()) c->SetEnabled(true);
  }
  // Ends the polling, so a component disabled later is not switched on again.
  SetEnabled(false);
}

}  // namespace game
