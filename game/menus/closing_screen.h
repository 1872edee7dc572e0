#pragma once
// The screen that follows the last level's win: it says the game is done, with the coins and
// the levels won, and leads back to the main menu.

#include "platform/engine.h"

namespace game {

class ClosingScreen : public engine::Component {
 public:
  engine::Ref<engine::Text> txtLevelsWon;
  engine::Ref<engine::Text> txtCoinsTotal;

  // Every win but the last level's leaves that level's number in the saved unlocked list (the
  // last unlocks nothing); this screen comes after the last one's win, so it counts too. Numbers
  // that name no level, and a level won twice, add nothing.
  static int LevelsWon();

  void Start() override;
};

}  // namespace game
