#pragma once
// An interstitial point on a button: each press passes through the reward gateway, which logs
// "Run interstitial ads". Whatever else the button does comes from its own wiring in the scene.

#include <functional>

#include "platform/engine.h"

namespace game {

class ButtonInterstitialADs : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;

  void Start() override;

 private:
  void OnPress();
  // One listener for every press; each press hands the gateway a fresh event holding it.
  std::function<void()> interListener_;
};

}  // namespace game
