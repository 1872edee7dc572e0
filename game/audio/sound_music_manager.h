#pragma once
// The app-wide music player: one sound player per track, the main theme started on the first
// frame and never restarted; the rest of the game only mutes it and sets its volume.

#include <string>
#include <vector>

#include "game/audio/music.h"
#include "platform/engine/audio.h"
#include "platform/engine/object.h"

namespace game {

class SoundMusicManager : public engine::Component {
 public:
  std::vector<Music> musicList;
  std::string mainTheme;

  static inline engine::Ref<SoundMusicManager> instance;

  // Starts the first track named name from its beginning; an unknown name plays nothing.
  void PlayMusic(const std::string& name);
  void MuteMusic(bool ismute);
  void VolumeMusic(float volume);

  void Awake() override;
  void Start() override;
};

}  // namespace game
