#include "game/menus/game_manager.h"

namespace game {

using namespace engine;

void GameManager::Awake() {
  Resources::Instantiate("Prefabs/UI/CanvasMain");
  Resources::Instantiate("Prefabs/Objects/CinematicCam");
}

}  // namespace game
