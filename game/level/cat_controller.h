#pragma once
// The goal character keeps wearing the selected outfit: every quarter second of real time, so it
// follows the shop even while the game is paused, it sets the outfit's skin again.
//
// The selected index comes from the save file: one that names no skin of the cat's (a damaged
// save, an outfit the cat has no look for) is logged once and the cat keeps the look it has.

#include <string>

#include "platform/engine.h"
#include "platform/skeleton_animation.h"

namespace game {

class CatController : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

  static constexpr float kRefreshSeconds = 0.25f;

  void Start() override;

 private:
  engine::Sequence RefreshOutfit();
  void Wear(const std::string& skin);

  std::string reportedSkin_;  // the last unknown skin logged, so it is logged once
};

}  // namespace game
