#pragma once
// Which skeleton skin shows an outfit: outfit 0 is the default look "Basic", any other outfit
// the skin named by its index in decimal. The runner and the cat both follow it.

#include <cstdint>
#include <string>

namespace game {

inline std::string OutfitSkinName(std::int32_t outfitIndex) {
  return outfitIndex == 0 ? "Basic" : std::to_string(outfitIndex);
}

}  // namespace game
