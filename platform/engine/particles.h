#pragma once
// Particle effects: small discs thrown out from an object (fireworks, coin sparkles, dust),
// simulated every frame in world space and drawn by the window backend. Directions and speeds
// come from engine::Random, so a seeded run repeats exactly.

#include <vector>

#include "platform/engine/object.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector2 position;  // world units
    Vector2 velocity;  // world units per second
    float age = 0;
    float lifetime = 1;
  };

  bool playOnAwake = false;
  // A looping system emits until Stop(); a one-shot emits for `duration` seconds and then lets
  // its particles die out.
  bool looping = true;
  float duration = 1;
  int burstCount = 0;       // particles thrown at once by Play()
  float emissionRate = 10;  // particles per second while emitting
  float startLifetime = 1;  // seconds
  float startSpeedMin = 1;
  float startSpeedMax = 2;
  // Emission directions fan out this many degrees around the object's up axis (360: all round).
  float spreadAngle = 360;
  Vector2 gravity;  // world units per second squared
  Color startColor = Color::white();
  Color endColor = {1, 1, 1, 0};
  float startSize = 0.2f;  // diameter, world units
  float endSize = 0.05f;
  int maxParticles = 500;
  int sortingOrder = 20;  // among the world's renderers

  // Starts emitting and throws the burst. Calling it again while the system still emits does
  // nothing; after Stop() or the end of a one-shot it starts afresh, keeping the live particles.
  void Play();
  // Stops emitting; the live particles fly on until their lifetime ends.
  void Stop();
  void Clear();
  // Throws `count` particles now, whether the system plays or not.
  void Emit(int count);

  // From Play() until Stop(), or until a one-shot has emitted and its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size fade from start to end over each particle's life.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  void Awake() override;
  void Update() override;

 private:
  void Simulate(float dt);
  void EmitOverTime(float dt);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float elapsed_ = 0;
  float emissionDebt_ = 0;  // fractional particles owed by the emission rate
};

}  // namespace engine
