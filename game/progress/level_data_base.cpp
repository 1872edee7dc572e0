/*
 * Looking up a level returns a copy, while unlocking changes the stored entry; both check the
 * index first.
 */
#include "game/progress/level_data_base.h"

#include "platform/engine/errors.h"

namespace game {

Level LevelDataBase::GetLevel(std::int32_t index) const {
  return lv[engine::CheckIndex(index, lv.size())];
}

void LevelDataBase::UnlockLevel(std::int32_t index) {
  lv[engine::CheckIndex(index, lv.size())].isUncloked = true;
}

}  // namespace game
