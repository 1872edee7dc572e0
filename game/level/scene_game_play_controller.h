#pragma once
// The level controller: finds the runner, prepares the level's UI layer, decides which
// double-element button the level offers, and wires Play, Pause, Resume, Reset, Restart and Back.

#include <vector>

#include "game/level/player_anim_controller.h"
#include "platform/engine.h"

namespace game {

class SceneGamePlayController : public engine::Component {
 public:
  engine::Ref<engine::Button> btnPlay;
  engine::Ref<engine::Button> btnReset;
  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::Button> btnResume;
  engine::Ref<engine::Button> btnRestart;
  engine::Ref<engine::Button> btnBackGame;
  engine::Ref<engine::Button> btnX2Element;
  engine::Ref<engine::Button> btnx2ElementFake;
  engine::Ref<PlayerAnimController> playerAI;
  engine::Ref<engine::Canvas> cvMainGamePlay;
  engine::Ref<engine::GameObject> pnlTutorial;

  void PlayGame();
  void StatusGame(bool pause);
  void ResetGame();

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowDoubleElementButtons(int level);
  void Wire(engine::Ref<engine::Button>& button, std::function<void()> action);

  struct Wiring {
    engine::Ref<engine::Button> button;
    engine::ListenerToken token;
  };
  std::vector<Wiring> wired_;
};

}  // namespace game
