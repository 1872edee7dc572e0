#include <algorithm>
#include <cmath>

#include "platform/engine/particles.h"
#include "platform/engine/random.h"

namespace engine {

void ParticleEmitter::Play() {
  if (emitting_) return;
  playing_ = true;
  emitting_ = true;
  elapsed_ = 0;
  emissionDebt_ = 0;
  Emit(burstCount);
}

void ParticleEmitter::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  Vector2 origin = EmissionOrigin();
  float baseAngle = EmissionAngle();
  float halfSpread = std::clamp(spreadAngle, 0.0f, 360.0f) / 2;
  float lowSpeed = std::min(startSpeedMin, startSpeedMax);
  float highSpeed = std::max(startSpeedMin, startSpeedMax);
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    float angle = (baseAngle + Random::Range(-halfSpread, halfSpread)) * kDeg2Rad;
    float speed = Random::Range(lowSpeed, highSpeed);
    particles_.push_back({origin,
                          {std::cos(angle) * speed, std::sin(angle) * speed},
                          0,
                          std::max(startLifetime, 1e-3f)});
  }
}

Color ParticleEmitter::ColorOf(const Particle& particle) const {
  return Color::Lerp(startColor, endColor, particle.age / particle.lifetime);
}

float ParticleEmitter::SizeOf(const Particle& particle) const {
  return mathf::Lerp(startSize, endSize, particle.age / particle.lifetime);
}

void ParticleEmitter::Step(float dt) {
  if (dt <= 0) return;
  Simulate(dt);
  if (emitting_) EmitOverTime(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::Simulate(float dt) {
  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
}

void ParticleEmitter::EmitOverTime(float dt) {
  // A one-shot emits only for the part of this frame that falls within its duration.
  float emittingFor = looping ? dt : std::clamp(duration - elapsed_, 0.0f, dt);
  elapsed_ += dt;
  emissionDebt_ += std::max(emissionRate, 0.0f) * emittingFor;
  // A hair of slack, so frame times that add up to a whole second in decimal but not quite in
  // binary still emit the particle that second owes.
  int due = static_cast<int>(std::floor(emissionDebt_ + 1e-4f));
  emissionDebt_ -= static_cast<float>(due);
  Emit(due);
  if (!looping && elapsed_ >= duration) emitting_ = false;
}

}  // namespace engine
