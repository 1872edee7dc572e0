#include "game/audio/sound_sfx_manager.h"

#include <algorithm>

#include "game/audio/volume_preference.h"
#include "platform/prefs.h"

namespace game {

using namespace engine;

void SoundSFXManager::Awake() {
  // A copy that comes with a later scene leaves the live manager alone and takes itself out.
  if (instance) {
    Destroy(gameObject());
    return;
  }
  instance = ref<SoundSFXManager>();
  for (SFX& effect : sfxList) {
    auto& source = gameObject().AddComponent<AudioSource>();
    effect.audioSource = source.ref<AudioSource>();
    source.SetClip(effect.audioClip);
    source.SetVolume(effect.volume);
    source.SetPitch(effect.pitch);
  }
  // As the music does: the stored volume holds from the loading screen on, not from the menu.
  if (PlayerPrefs::HasKey(kSFXVolumeKey)) VolumeSFX(VolumePreference::Read(kSFXVolumeKey, 0, 1));
}

void SoundSFXManager::Start() { DontDestroyOnLoad(gameObject()); }

void SoundSFXManager::PlaySFX(const std::string& name) {
  auto effect =
      std::find_if(sfxList.begin(), sfxList.end(), [&](const SFX& e) { return e.nameSFX == name; });
  // Restarting the effect's own player, rather than layering a second copy, keeps a burst of
  // calls from stacking into one loud sound.
  if (effect != sfxList.end()) effect->audioSource->Play();
}

void SoundSFXManager::VolumeSFX(float volume) {
  for (SFX& effect : sfxList) effect.audioSource->SetVolume(volume);
}

}  // namespace game
