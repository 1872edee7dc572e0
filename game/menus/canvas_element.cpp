/*
 * Finds the scene's camera by tag at Start and hands it to this object's Canvas. If no object
 * carries the tag, the throw comes before the canvas is touched.
 */
#include "game/menus/canvas_element.h"

namespace game {

using namespace engine;

Ref<Camera> MainCameraOfScene() {
  GameObject* main = GameObject::FindWithTag("MainCamera");
  if (!main) throw MissingReferenceError("No active object is tagged \"MainCamera\".");
  return RefOf(main->GetComponent<Camera>());
}

void CanvasElement::Start() { RefOf(GetComponent<Canvas>())->worldCamera = MainCameraOfScene(); }

}  // namespace game
