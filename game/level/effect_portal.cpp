/*
 * Plays the effect on entry by a collider tagged Player; leaving does nothing.
 */
#include "game/level/effect_portal.h"

namespace game {

using namespace engine;

void EffectPortal::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag("Player")) effectParatical->Play();
}

}  // namespace game
