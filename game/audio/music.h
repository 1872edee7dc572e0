#pragma once
// One track of the music manager's list, as the scene sets it.

#include <string>

#include "platform/engine/audio.h"

namespace game {

struct Music {
  std::string nameAudio;
  engine::AudioClipPtr audioClip;
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool loop = false;
  // Made by the manager when it wakes; the scene leaves it empty.
  engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
