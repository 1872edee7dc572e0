#pragma once
// The level catalogue: every level in play order (entry k is level k + 1, the scene named k + 1),
// with unlocked flags that screens set from the saved progress. Flags live in memory only.

#include <cstdint>
#include <vector>

#include "game/progress/level.h"

namespace game {

class LevelDataBase {
 public:
  std::vector<Level> lv;
  // Scratch count the level select keeps here while it builds a page.
  std::int32_t countLv = 0;

  std::int32_t LevelCount() const { return static_cast<std::int32_t>(lv.size()); }
  std::int32_t SetLevelCount() const { return countLv; }
  void SetLevelCount(std::int32_t count) { countLv = count; }

  // A position outside lv throws engine::IndexOutOfRangeError.
  Level GetLevel(std::int32_t index) const;
  void UnlockLevel(std::int32_t index);
};

}  // namespace game
