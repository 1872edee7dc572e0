/*
 * Sends a "Player" object that enters the zone to the partner looked up at start, unless it enters
 * near this portal's centre, as one just sent here does.
 */
#include "game/level/portal.h"

#include "game/audio/sound_sfx_manager.h"

namespace game {

using namespace engine;

void Portal::Start() {
  GameObject* partner = GameObject::FindWithTag(isOrange ? tagPortalBlue : tagPortalOrange);
  destination = partner ? partner->transform().ref<Transform>() : Ref<Transform>();
}

void Portal::OnTriggerEnter2D(Collider2D& other) {
  if (!other.CompareTag("Player")) return;
  Transform& traveller = other.transform();
  Vector2 offset = traveller.position().xy() - transform().position().xy();
  if (offset.magnitude() > kArrivalRadius) {
    Vector3 exit = destination->position();
    traveller.SetPosition({exit.x, exit.y, 0});
  }
  // Reached by an arrival too, so one trip plays these at both ends.
  particleUsePortal->Play();
  SoundSFXManager::instance->PlaySFX("Portal");
}

}  // namespace game
