#pragma once
// The level's double-tiles button: each press passes through the reward gateway, which adds two
// to the stock of every element button still showing and plays each "effectElement" effect.
// Without a network at the start the button stays off and says so in the log.

#include "platform/engine.h"

namespace game {

class RewardX2ElementController : public engine::Component {
 public:
  static constexpr int kExtraTiles = 2;

  engine::Ref<engine::Button> btn;

  // The reward itself.
  void X2Element();

  void Start() override;

 private:
  void VideoRewardX2Element();
};

}  // namespace game
