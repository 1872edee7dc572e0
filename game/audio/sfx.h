#pragma once
// One effect of the effect manager's list, as the scene sets it. Effects are never muted or
// looped: their players keep the engine's defaults.

#include <string>

#include "platform/engine/audio.h"

namespace game {

struct SFX {
  std::string nameSFX;
  engine::AudioClipPtr audioClip;
  float volume = 1;
  float pitch = 1;
  // Made by the manager when it wakes; the scene leaves it empty.
  engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
