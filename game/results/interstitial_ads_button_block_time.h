#pragma once
// An interstitial point that stays shut on the early levels: a press passes through the reward
// gateway only in a level whose number is at least levelBeginShowInter. In a scene whose name is
// not a level number the press does nothing.

#include <cstdint>
#include <functional>

#include "platform/engine.h"

namespace game {

class InterstitialAdsButtonBlockTime : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;
  std::int32_t levelBeginShowInter = 0;

  void Start() override;

 private:
  void OnPress();
  std::function<void()> interListener_;
};

}  // namespace game
