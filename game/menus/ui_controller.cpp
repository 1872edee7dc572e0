/*
 * Looks up the coin canvas by name at Start and keeps it in canvasCoins before giving it the
 * camera; either lookup throws if it finds nothing.
 */
#include "game/menus/ui_controller.h"

#include "game/menus/canvas_element.h"

namespace game {

using namespace engine;

void UIController::Start() {
  GameObject* found = GameObject::Find("CanvasCoins");
  if (!found) throw MissingReferenceError("No active object is named \"CanvasCoins\".");
  canvasCoins = RefOf(found);
  RefOf(canvasCoins->GetComponent<Canvas>())->worldCamera = MainCameraOfScene();
}

}  // namespace game
