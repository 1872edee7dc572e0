/*
 * Polls the back button each frame and quits without asking first.
 */
#include "game/menus/quit_on_back.h"

#include "platform/files.h"

namespace game {

using namespace engine;

void QuitOnBack::Update() {
  if (Input::GetBackButtonDown()) Application::Quit();
}

}  // namespace game
