#include "game/level/user_level_play.h"

#include "game/progress/game_data_manager.h"
#include "game/progress/user_levels.h"
#include "platform/engine.h"
#include "platform/engine/text.h"
#include "platform/file_commit.h"
#include "platform/services.h"

namespace game {

using namespace engine;

namespace {

std::optional<UserLevelPlay>& ChosenLevel() {
  static std::optional<UserLevelPlay> chosen;
  return chosen;
}

}  // namespace

bool ChooseUserLevel(const std::string& id, const std::string& returnScene) {
  std::optional<UserLevel> level = UserLevels::Find(id);
  if (!level) {
    Debug::LogError("[UserLevels] level " + Quoted(id) + " can't be played: there is none.");
    return false;
  }
  // The choice is this run's: a later run (a test's next harness) starts with none.
  if (!ChosenLevel()) {
    if (PlatformServices* run = PlatformServices::TryCurrent()) {
      run->AtEnd([] { ChosenLevel().reset(); });
    }
  }
  ChosenLevel() = UserLevelPlay{level->id, std::move(level->text), returnScene};
  return true;
}

bool PlayUserLevel(const std::string& id, const std::string& returnScene) {
  if (!ChooseUserLevel(id, returnScene)) return false;
  SceneManager::LoadScene(kUserLevelSceneName);
  return true;
}

const std::optional<UserLevelPlay>& ChosenUserLevel() { return ChosenLevel(); }

const UserLevelPlay* PlayingUserLevel() {
  if (!ChosenLevel() || SceneManager::GetActiveScene().name != kUserLevelSceneName) return nullptr;
  return &*ChosenLevel();
}

int ActiveLevelNumber() {
  if (PlayingUserLevel()) return 0;
  return ParseInt(SceneManager::GetActiveScene().name);
}

bool PayForUserLevelWin(int coins) {
  const UserLevelPlay* play = PlayingUserLevel();
  if (!play) return false;
  // A text changed since the level opened (by the editor, by hand) was not the one won.
  UserLevels::MarkProven(play->id, play->text);
  std::optional<UserLevel> level = UserLevels::Find(play->id);
  if (!level || !level->proven || level->text != play->text || UserLevels::HasPaid(play->id)) {
    return false;
  }
  bool paid = true;
  {
    // The coins and the mark that they are paid: both or neither, so no way out pays twice.
    FileCommit together;
    GameDataManager::AddCoins(coins);
    UserLevels::MarkPaid(play->id, [&paid](bool saved) { paid = paid && saved; });
  }
  return paid;
}

}  // namespace game
