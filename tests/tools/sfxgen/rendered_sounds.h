#pragma once
// Rendering the theme takes a while, so each sound is rendered once for the whole test binary.

#include <map>
#include <string>
#include <string_view>

#include "tools/sfxgen/sounds/sound_catalog.h"

namespace sfxgen::testing_support {

// An empty buffer for a name the catalogue does not have.
inline const Samples& Rendered(std::string_view name) {
  static std::map<std::string, Samples, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    const SoundDef* sound = FindSound(name);
    it = cache.emplace(std::string(name), sound ? sound->render() : Samples{}).first;
  }
  return it->second;
}

}  // namespace sfxgen::testing_support
