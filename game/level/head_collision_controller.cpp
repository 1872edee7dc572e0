/*
 * Plays the hurt sound when a contact begins, not while it lasts, and only against objects tagged
 * Ground.
 */
#include "game/level/head_collision_controller.h"

#include "game/audio/sound_sfx_manager.h"

namespace game {

using namespace engine;

void HeadCollisionController::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  SoundSFXManager::instance->PlaySFX("Hurt");
}

}  // namespace game
