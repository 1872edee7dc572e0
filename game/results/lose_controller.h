#pragma once
// The lose panel of a level: play the level again, or go back to the level select. It grants
// and saves nothing; the scene's own wiring decides when it shows.

#include <string>

#include "platform/engine.h"

namespace game {

class LoseController : public engine::Component {
 public:
  engine::Ref<engine::Button> btnReset;
  engine::Ref<engine::Button> btnSelectLv;
  engine::WaitForSeconds timer;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence ResetGame();
  engine::Sequence SelectLevel(std::string nameScene);

  engine::ListenerToken resetToken_;
};

}  // namespace game
