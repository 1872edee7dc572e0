/*
 * Ties each name to its render function in one constant table, which AllSounds exposes as a view
 * and FindSound scans, so no audio is made until a caller invokes an entry's render pointer.
 */
#include "tools/sfxgen/sounds/sound_catalog.h"

#include <algorithm>
#include <array>

#include "tools/sfxgen/sounds/celebration_sounds.h"
#include "tools/sfxgen/sounds/gameplay_sounds.h"
#include "tools/sfxgen/sounds/theme.h"
#include "tools/sfxgen/sounds/ui_sounds.h"

namespace sfxgen {
namespace {

// The size is spelled out: an extra row without raising 16 fails to compile, while a missing row
// leaves a last entry with a null render.
constexpr std::array<SoundDef, 16> kSounds{{
    {"Click", false, RenderClick},
    {"Payment", false, RenderPayment},
    {"Vibe", false, RenderVibe},
    {"Coins", false, RenderCoins},
    {"CoinsDrop", false, RenderCoinsDrop},
    {"Win", false, RenderWin},
    {"Winner", false, RenderWinner},
    {"FireWork", false, RenderFireWork},
    {"DieBySpike", false, RenderDieBySpike},
    {"DieByElectric", false, RenderDieByElectric},
    {"DieBySaw", false, RenderDieBySaw},
    {"DieByFall", false, RenderDieByFall},
    {"Jump", false, RenderJump},
    {"Hurt", false, RenderHurt},
    {"Portal", false, RenderPortal},
    {"Theme", true, RenderTheme},
}};

}  // namespace

std::span<const SoundDef> AllSounds() { return kSounds; }

const SoundDef* FindSound(std::string_view name) {
  const auto it = std::find_if(kSounds.begin(), kSounds.end(),
                               [name](const SoundDef& sound) { return sound.name == name; });
  // Points into the static table, so the caller must not free it.
  return it == kSounds.end() ? nullptr : &*it;
}

}  // namespace sfxgen
