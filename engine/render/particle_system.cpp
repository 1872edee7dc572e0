/*
 * Drives the emitter from the frame clock; particles start at the transform's position and head
 * around its up axis, (0, 1) being 90 degrees.
 */
#include <cmath>

#include "platform/engine/particles.h"
#include "platform/engine/time.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Step(Time::deltaTime()); }

Vector2 ParticleSystem::EmissionOrigin() const { return transform().position().xy(); }

float ParticleSystem::EmissionAngle() const {
  Vector3 up = transform().up();
  return std::atan2(up.y, up.x) * kRad2Deg;
}

}  // namespace engine
