#pragma once
// One portal of an orange–blue pair: a trigger zone that moves the runner onto its partner.
// The partner is found by tag on the first frame, so a level with a second pair gives that
// pair's portals their own tags.

#include <string>

#include "platform/engine.h"
#include "platform/engine/particles.h"

namespace game {

class Portal : public engine::Component {
 public:
  engine::Ref<engine::Transform> destination;
  bool isOrange = false;
  engine::Ref<engine::ParticleSystem> particleUsePortal;
  std::string tagPortalOrange = "portalOrange";
  std::string tagPortalBlue = "portalBlue";

  // An arrival closer than this to a portal's centre came out of it: it is not sent back.
  static constexpr float kArrivalRadius = 0.5f;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
