#pragma once
// The win panel of a level: the runner's win sequence fills it (title, coin count-up,
// fireworks); its buttons lead on to the next level, the same level again or the level select.
// It never changes the coins or the saved progress: the win sequence has paid them already.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

class LevelDataBase;

class WinController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> levelName;  // carries the title's text label
  std::vector<engine::Ref<engine::GameObject>> firework;
  engine::Ref<engine::Text> txtCoins;
  std::int32_t amountTakeCoins = 200;  // coins in the burst at a win
  engine::Ref<engine::Button> btnNextScene;
  engine::Ref<engine::Button> btnRestart;
  engine::Ref<engine::Button> btnSelectLevel;
  const LevelDataBase* lv = nullptr;  // only its level count is read
  engine::WaitForSeconds timerWait2;

  // Switches every firework on or off, in order.
  void FireWorkControl(bool statusFirework);
  // Counts txtCoins up from "+ 0" to "+ coins" over 2 s of real time, ending on it exactly. The
  // caller starts it on its own object.
  engine::Sequence IncreaseNumCoins(std::int32_t coins);
  // Ends that count-up, running or yet to start: the multiplier's count-up takes the label over.
  void StopIncreaseNumCoins() { countUpStopped_ = true; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence NextScene();
  engine::Sequence ResetGame();
  engine::Sequence SelectLevel(std::string nameScene);
  void Wire(engine::Ref<engine::Button>& button,
            std::function<engine::Sequence(WinController&)> sequence);

  struct Wiring {
    engine::Ref<engine::Button> button;
    engine::ListenerToken token;
  };
  std::vector<Wiring> wired_;
  bool countUpStopped_ = false;
  // Next has started the way on to the next scene.
  bool goingOn_ = false;
};

}  // namespace game
