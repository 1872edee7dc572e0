/*
 * Plays a sound and fires an animator trigger on contact with an object tagged Player, using the
 * animator Start looked up.
 */
#include "game/level/bounce_controller.h"

#include "game/audio/sound_sfx_manager.h"

namespace game {

using namespace engine;

void BounceController::Start() { anim = RefOf(GetComponent<Animator>()); }

void BounceController::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  SoundSFXManager::instance->PlaySFX("Jump");
  anim->SetTrigger("jump");
}

}  // namespace game
