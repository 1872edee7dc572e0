#include "game/menus/game_manager.h"

#include "platform/vcam.h"

namespace game {

using namespace engine;

void GameManager::Awake() {
  Resources::Instantiate("Prefabs/UI/CanvasMain");
  Resources::Instantiate("Prefabs/Objects/CinematicCam");
  // Lets the rig's virtual camera steer the scene's real camera.
  if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
    cam->AddComponent<VirtualCameraDriver>();
}

}  // namespace game
