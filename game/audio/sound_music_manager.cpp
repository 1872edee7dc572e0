#include "game/audio/sound_music_manager.h"

#include <algorithm>

#include "game/audio/volume_preference.h"
#include "platform/prefs.h"

namespace game {

using namespace engine;

void SoundMusicManager::Awake() {
  // A copy that comes with a later scene leaves the live manager alone and takes itself out.
  if (instance) {
    Destroy(gameObject());
    return;
  }
  instance = ref<SoundMusicManager>();
  for (Music& track : musicList) {
    auto& source = gameObject().AddComponent<AudioSource>();
    track.audioSource = source.ref<AudioSource>();
    source.SetClip(track.audioClip);
    source.SetVolume(track.volume);
    source.SetPitch(track.pitch);
    source.SetLoop(track.loop);
    source.SetMute(track.mute);
  }
  // The player's volume from an earlier run, from the first note on: the slider that would apply
  // it comes up only with the main menu, seconds after the theme starts.
  if (PlayerPrefs::HasKey(kMusicVolumeKey)) {
    VolumeMusic(VolumePreference::Read(kMusicVolumeKey, 0, 1));
  }
}

void SoundMusicManager::Start() {
  DontDestroyOnLoad(gameObject());
  PlayMusic(mainTheme);
}

void SoundMusicManager::PlayMusic(const std::string& name) {
  auto track = std::find_if(musicList.begin(), musicList.end(),
                            [&](const Music& m) { return m.nameAudio == name; });
  if (track != musicList.end()) track->audioSource->Play();
}

void SoundMusicManager::MuteMusic(bool ismute) {
  // Replaces each track's own mute setting, so unmuting also unmutes tracks the scene had muted.
  for (Music& track : musicList) track.audioSource->SetMute(ismute);
}

void SoundMusicManager::VolumeMusic(float volume) {
  // Sets the volume outright instead of scaling it: a track set to 0.5 plays at 0.8 after
  // VolumeMusic(0.8), not 0.4.
  for (Music& track : musicList) track.audioSource->SetVolume(volume);
}

}  // namespace game
