#pragma once
// One entry of the level catalogue, copied on every read.

#include <cstdint>

namespace game {

struct Level {
  std::int32_t index = 0;  // authored; nothing in the game reads it
  bool isUncloked = false;
  bool operator==(const Level&) const = default;
};

}  // namespace game
