#pragma once
// The app-wide effect player: one sound player per effect, addressed by name.

#include <string>
#include <vector>

#include "game/audio/sfx.h"
#include "platform/engine/audio.h"
#include "platform/engine/object.h"

namespace game {

class SoundSFXManager : public engine::Component {
 public:
  std::vector<SFX> sfxList;

  static inline engine::Ref<SoundSFXManager> instance;

  // Plays the first effect named name from its beginning; an unknown name plays nothing.
  void PlaySFX(const std::string& name);
  void VolumeSFX(float volume);

  void Awake() override;
  void Start() override;
};

}  // namespace game
