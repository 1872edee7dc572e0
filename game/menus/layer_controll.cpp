/*
 * Runs once at Start, on the Canvas that sits on the same object.
 */
#include "game/menus/layer_controll.h"

namespace game {

using namespace engine;

void LayerControll::Start() {
  DontDestroyOnLoad(gameObject());
  RefOf(GetComponent<Canvas>())->sortingLayerName = "UI";
}

}  // namespace game
