#pragma once
// A scene's bootstrap: the main UI layer and the cinematic camera rig, copied from their
// templates when the scene wakes, and a virtual camera driver on the main camera so the rig
// steers it.

#include "platform/engine.h"

namespace game {

class GameManager : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
