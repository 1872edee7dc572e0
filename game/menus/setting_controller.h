#pragma once
// The settings panel's two buttons: Rate us shows the rating prompt at once, whatever its own
// rules say, and the privacy policy opens its page in the device's browser.

#include <string>

#include "platform/engine.h"

namespace game {

class SettingController : public engine::Component {
 public:
  engine::Ref<engine::Button> btnRateUs;
  engine::Ref<engine::Button> btnPolicy;
  // The privacy policy's page; the scene gives it the game's setting.
  std::string url;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::ListenerToken rated_;
  engine::ListenerToken opened_;
};

}  // namespace game
