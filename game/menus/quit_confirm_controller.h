#pragma once
// The main menu's card that asks before the game ends, which the back button opens there: the
// first screen has nowhere to go back to. The card `pnlQuit` asks "Quit Pawpath?": Quit ends the
// game, Stay (or back again) puts the card away.

#include <vector>

#include "platform/engine.h"

namespace game {

class QuitConfirmController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pnlQuit;
  engine::Ref<engine::Button> btnQuit;
  engine::Ref<engine::Button> btnStay;

  void Start() override;
  void OnDestroy() override;

 private:
  struct Wiring {
    engine::Ref<engine::Button> button;
    engine::ListenerToken token;
  };
  std::vector<Wiring> wired_;
};

}  // namespace game
