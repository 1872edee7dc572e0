#pragma once
// The loading screen's answer to the back button: nothing lies behind the first screen, and
// nothing is open on it to put away, so back ends the game at once.

#include "platform/engine.h"

namespace game {

class QuitOnBack : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
