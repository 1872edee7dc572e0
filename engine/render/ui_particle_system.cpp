#include <cmath>

#include "platform/engine/particles.h"
#include "platform/engine/time.h"

namespace engine {

UiParticleSystem::UiParticleSystem() {
  raycastTarget = false;
  // Sparks fly over whatever is near them, for looks alone.
  layoutRole = LayoutRole::Decoration;
  // Sizes and speeds that read on a 1080 × 1920 canvas, where a world unit's defaults would be
  // a speck.
  startSize = 24;
  endSize = 6;
  startSpeedMin = 200;
  startSpeedMax = 400;
}

void UiParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void UiParticleSystem::Update() {
  Step(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Vector2 UiParticleSystem::EmissionOrigin() const {
  // A UI element's world position is its pivot where it is drawn, in screen pixels.
  Vector3 pivot = transform().position();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  return {pivot.x / k, pivot.y / k};
}

float UiParticleSystem::EmissionAngle() const {
  Vector3 up = transform().up();
  return std::atan2(up.y, up.x) * kRad2Deg;
}

}  // namespace engine
