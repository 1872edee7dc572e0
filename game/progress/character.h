#pragma once
// One outfit of the outfit catalogue, copied on every read. Its `index` is what the player data
// saves as the selected outfit and names its skin ("Basic" for 0, the decimal index otherwise);
// its position in the catalogue is a different number, the one the shop's bought list saves.

#include <cstdint>
#include <string>

namespace game {

struct Character {
  std::int32_t index = 0;
  std::string name;
  bool isPurchased = false;
  std::int32_t price = 0;
  bool operator==(const Character&) const = default;
};

}  // namespace game
