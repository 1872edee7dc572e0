/*
 * Fills two labels once, on Start, from the saved progress and the level catalogue.
 */
#include "game/menus/closing_screen.h"

#include <set>
#include <string>

#include "game/progress/catalogues.h"
#include "game/progress/game_data_manager.h"

namespace game {

using namespace engine;

int ClosingScreen::LevelsWon() {
  const std::int32_t last = Catalogues::Levels().LevelCount();
  std::set<std::int32_t> won;
  for (std::int32_t level : GameDataManager::GetAllLevelUnlocked().Items()) {
    if (level >= 1 && level < last) won.insert(level);
  }
  // With 10 levels and a saved list of 3, 3, 10 and 0, the set holds just 3, and the last level's
  // win makes the result 2.
  return static_cast<int>(won.size()) + (last > 0 ? 1 : 0);
}

void ClosingScreen::Start() {
  txtLevelsWon->text = "Levels won: " + std::to_string(LevelsWon()) + " of " +
                       std::to_string(Catalogues::Levels().LevelCount());
  txtCoinsTotal->text = "Coins: " + std::to_string(GameDataManager::GetCoins());
}

}  // namespace game
