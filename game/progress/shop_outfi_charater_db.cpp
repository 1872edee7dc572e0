/*
 * Positions pass through the engine's index check before the list is touched; GetCharacter hands
 * out a copy, so changing its result leaves the catalogue as it was.
 */
#include "game/progress/shop_outfi_charater_db.h"

#include "platform/engine/errors.h"

namespace game {

Character ShopOutfiCharaterDB::GetCharacter(std::int32_t index) const {
  return characters[engine::CheckIndex(index, characters.size())];
}

std::int32_t ShopOutfiCharaterDB::GetIndexChar(std::int32_t index) const {
  return characters[engine::CheckIndex(index, characters.size())].index;
}

void ShopOutfiCharaterDB::PurchaseCharacter(std::int32_t index) {
  characters[engine::CheckIndex(index, characters.size())].isPurchased = true;
}

}  // namespace game
