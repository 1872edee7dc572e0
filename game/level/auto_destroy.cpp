/*
 * Schedules a single delayed switch-off; objectDes is read only when the timer fires.
 */
#include "game/level/auto_destroy.h"

namespace game {

using namespace engine;

void AutoDestroy::Start() {
  Invoke([this] { objectDes->SetActive(false); }, timeDes);
}

}  // namespace game
