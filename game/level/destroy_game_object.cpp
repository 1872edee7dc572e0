#include "game/level/destroy_game_object.h"

#include <algorithm>

namespace game {

using namespace engine;

void DestroyGameObject::Start() {
  sprite = RefOf(GetComponent<SpriteRenderer>());
  if (sprite) color = sprite->color;
  startTime = Time::time();
}

void DestroyGameObject::Update() {
  if (dying || Time::time() - startTime <= LifeTime) return;
  dying = true;
  StartCoroutine(Fade());
}

Sequence DestroyGameObject::Fade() {
  float v = kFadeStart;
  while (v > 0) {
    v -= kFadeRate * Time::deltaTime();
    // The last step may overshoot below zero; what is drawn for that one frame is nothing, not a
    // mirror image.
    float shown = std::max(v, 0.0f);
    if (SpriteRenderer* s = sprite.get()) s->color = {color.r, color.g, color.b, shown};
    transform().SetLocalScale({shown, shown, shown});
    co_await WaitForEndOfFrame();
  }
  Destroy(gameObject());
}

}  // namespace game
