#pragma once
// A trigger zone that plays a particle effect whenever the runner enters it.

#include "platform/engine.h"
#include "platform/engine/particles.h"

namespace game {

class EffectPortal : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> effectParatical;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
