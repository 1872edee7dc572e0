#pragma once
// Particle effects: small discs thrown out from an object (fireworks, coin sparkles, dust).
// Directions and speeds come from engine::Random, so a seeded run repeats exactly.
//
// Two kinds share one emitter:
//   ParticleSystem    in the world: world units, drawn among the world's renderers by
//                     sortingOrder.
//   UiParticleSystem  on a canvas: canvas (reference) units, drawn in the canvas's own order like
//                     any other graphic, so an effect on a panel or a button shows above what
//                     comes before it in the hierarchy and under what comes after. Its particles
//                     start at its rectangle's pivot as drawn (its parents' scales included) and
//                     then fly free of the canvas's layout, as the world's do of their object.

#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace engine {

// The settings and the simulation of either kind of particle system; the units are those of
// its kind.
class ParticleEmitter {
 public:
  struct Particle {
    Vector2 position;
    Vector2 velocity;  // per second
    float age = 0;
    float lifetime = 1;
  };

  virtual ~ParticleEmitter() = default;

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
  Vector2 gravity;  // per second squared
  Color startColor = Color::white();
  Color endColor = {1, 1, 1, 0};
  float startSize = 0.2f;  // diameter
  float endSize = 0.05f;
  int maxParticles = 500;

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

 protected:
  // One frame of dt seconds: the particles age and move, and the emission goes on.
  void Step(float dt);
  // Where new particles start, and the direction (degrees from +X) they fan out around.
  virtual Vector2 EmissionOrigin() const = 0;
  virtual float EmissionAngle() const = 0;

 private:
  void Simulate(float dt);
  void EmitOverTime(float dt);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float elapsed_ = 0;
  float emissionDebt_ = 0;  // fractional particles owed by the emission rate
};

// In the world: positions in world units, simulated in game time (nothing moves while the time
// scale is 0).
class ParticleSystem : public Component, public ParticleEmitter {
 public:
  int sortingOrder = 20;  // among the world's renderers

  void Awake() override;
  void Update() override;

 protected:
  Vector2 EmissionOrigin() const override;
  float EmissionAngle() const override;
};

// On a canvas: positions in canvas units from the canvas's lower left corner, sizes and speeds
// in canvas units too, so an effect looks the same on every screen. Its Graphic colour tints
// every particle, and canvas groups fade it like the rest of the UI. It never takes presses.
class UiParticleSystem : public Graphic, public ParticleEmitter {
 public:
  UiParticleSystem();

  // Real time keeps an effect going on a paused screen; game time (the default) pauses with it.
  bool unscaledTime = false;

  void Awake() override;
  void Update() override;

 protected:
  Vector2 EmissionOrigin() const override;
  float EmissionAngle() const override;
};

}  // namespace engine
