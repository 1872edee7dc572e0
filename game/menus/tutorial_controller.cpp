/*
 * Hides the tutorial panel by making it inactive; nothing is destroyed.
 */
#include "game/menus/tutorial_controller.h"

namespace game {

void TutorialController::Click() { Tutorial->SetActive(false); }

}  // namespace game
