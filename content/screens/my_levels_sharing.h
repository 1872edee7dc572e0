#pragma once
// The My levels card's share codes: its Paste code button takes a code from the clipboard into
// the player's own levels and plays it, and each row's Share button copies that level's code.
// The codes are content's (content/level_format/level_code.h), so the card's content wires these
// buttons to the game's list, and the list's notice line says what came of each press.

#include <array>

#include "game/menus/my_levels_list.h"

namespace engine {
class Button;
}  // namespace engine

namespace content {

using ShareButtons = std::array<engine::Button*, game::MyLevelsList::kRowsPerPage>;

void WireLevelSharing(game::MyLevelsList& list, engine::Button& paste, const ShareButtons& share);

// What a press of each does, for the buttons and the tests alike.
void PasteLevelCode(game::MyLevelsList& list);
void ShareLevelOnRow(game::MyLevelsList& list, int row);

}  // namespace content
