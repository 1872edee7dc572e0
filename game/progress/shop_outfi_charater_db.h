#pragma once
// The outfit catalogue: every outfit in shop order, with bought flags that the shop sets from the
// saved progress and on a purchase. Flags live in memory only. Operations take a position in
// `characters`, not an outfit's `index`.

#include <cstdint>
#include <vector>

#include "game/progress/character.h"

namespace game {

class ShopOutfiCharaterDB {
 public:
  std::vector<Character> characters;

  std::int32_t CharactersCount() const { return static_cast<std::int32_t>(characters.size()); }

  // A position outside characters throws engine::IndexOutOfRangeError.
  Character GetCharacter(std::int32_t index) const;
  std::int32_t GetIndexChar(std::int32_t index) const;
  void PurchaseCharacter(std::int32_t index);
};

}  // namespace game
