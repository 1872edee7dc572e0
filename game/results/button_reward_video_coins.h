#pragma once
// The shop's "Free coins" button: each press passes through the reward gateway, which starts a
// grant of `amountCoins`: the game runs at normal speed again, a firework of coins and a coin burst
// from the button, and the coins 1.5 s of game time later (or as the button goes, should the player
// leave the scene first). Without a network at the start the button stays off for the life of the
// scene and says so in the log.

#include <cstdint>

#include "platform/engine.h"
#include "platform/engine/particles.h"

namespace game {

class ButtonRewardVideoCoins : public engine::Component {
 public:
  static constexpr float kGrantAfter = 1.5f;  // seconds of game time

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Text> txtAmountCoins;
  std::int32_t amountCoins = 0;
  engine::Ref<engine::UiParticleSystem> FXCoinsFireWork;

  void Start() override;
  void OnDestroy() override;

 private:
  void RewardCoins();
  engine::Sequence GrantCoins();
  void PayOwed();

  int owed_ = 0;  // grants started whose coins have not been added yet
};

}  // namespace game
