/*
 * Writes out the preferences, then the game data still pending.
 */
#include "app/lib/end_of_run.h"

#include "game/progress/game_data_manager.h"
#include "platform/prefs.h"

namespace app {

void SaveWhatIsLeft() {
  engine::PlayerPrefs::Save();
  game::GameDataManager::SavePending();
}

}  // namespace app
