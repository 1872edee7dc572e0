#pragma once
// The two app-wide sound managers, with one entry for every sound the game plays. Scenes that
// may come first build them; in any later scene the copies remove themselves at wake-up.

#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace content {

// The effect names the game plays, one file "sounds/<name>.wav" (or ".ogg") each.
const std::vector<std::string>& SoundEffectNames();
// The track the music manager starts, from "sounds/Theme.wav" (or ".ogg"), looping.
inline constexpr const char* kThemeName = "Theme";

// Creates "SoundMusicManager" and "SoundSFXManager" in the scene being built.
void BuildSoundManagers();

}  // namespace content
