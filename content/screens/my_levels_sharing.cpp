/*
 * Moves level codes between the clipboard and the player's own levels. A paste is imported, the
 * list refreshed and the level started at once; a share turns the row's level text into a code and
 * copies it. Failures end in a line on the list's notice, with nothing played or copied.
 */
#include "content/screens/my_levels_sharing.h"

#include <string>

#include "content/level_format/user_level_import.h"
#include "game/level/user_level_play.h"
#include "platform/clipboard.h"
#include "platform/engine.h"

namespace content {

using namespace engine;

void PasteLevelCode(game::MyLevelsList& list) {
  const std::string pasted = Clipboard::Paste();
  if (pasted.find_first_not_of(" \t\r\n") == std::string::npos) {
    list.Tell("Nothing to paste: copy a level code first");
    return;
  }
  LevelImport taken = ImportUserLevelCode(pasted);
  if (!taken.id) {
    list.Tell("That code did not open: " + taken.problem);
    return;
  }
  list.Refresh();
  game::PlayUserLevel(*taken.id, list.returnScene);
}

void ShareLevelOnRow(game::MyLevelsList& list, int row) {
  // A row with no level gives null, and the press is ignored without a notice.
  const game::UserLevel* level = list.LevelAtRow(row);
  if (!level) return;
  std::optional<std::string> code = ShareCodeOf(level->text);
  if (!code) {
    Debug::LogError("[UserLevels] my level " + level->id + " is no level: it has no code");
    list.Tell("This level has no code: it is not a level the game can read");
    return;
  }
  list.Tell(Clipboard::Copy(*code) ? "Code copied: paste it to a friend"
                                   : "The code could not be copied");
}

void WireLevelSharing(game::MyLevelsList& list, Button& paste, const ShareButtons& share) {
  paste.onClick.AddPersistentListener([l = list.ref<game::MyLevelsList>()] {
    if (game::MyLevelsList* live = l.get()) PasteLevelCode(*live);
  });
  for (int row = 0; row < static_cast<int>(share.size()); ++row) {
    // Captures the row's number, not its level: the level is looked up at the press, so the button
    // follows whatever the row shows then.
    share[row]->onClick.AddPersistentListener([l = list.ref<game::MyLevelsList>(), row] {
      if (game::MyLevelsList* live = l.get()) ShareLevelOnRow(*live, row);
    });
  }
}

}  // namespace content
