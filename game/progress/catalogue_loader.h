#pragma once
// Reads the level and outfit catalogues from their JSON files (content/catalogues/README.md).
//
// Every field of every entry is checked, and an unknown field is an error, so a typo does not
// pass silently. A damaged file never stops the game: the error is logged naming the file and
// the entry, and the catalogue keeps the entries before the first bad one (positions are
// meaningful: entry k is level k + 1, and saves hold outfit positions). When nothing usable is
// left, it falls back to level 1 unlocked, or to the basic outfit owned.

#include <string>
#include <string_view>

#include "game/progress/level_data_base.h"
#include "game/progress/shop_outfi_charater_db.h"

namespace game {

// `source` names the file in the log.
LevelDataBase ParseLevelDataBase(std::string_view text, const std::string& source);
ShopOutfiCharaterDB ParseShopOutfiCharaterDB(std::string_view text, const std::string& source);

LevelDataBase LoadLevelDataBase(const std::string& path);
ShopOutfiCharaterDB LoadShopOutfiCharaterDB(const std::string& path);

}  // namespace game
