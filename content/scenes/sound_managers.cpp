/*
 * Creates the two sound managers and fills their lists with clips loaded by name, so a sound's
 * name serves both as its list key and as its file name.
 */
#include "content/scenes/sound_managers.h"

#include "content/scenes/content_paths.h"
#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "platform/engine/audio.h"

namespace content {

using namespace engine;

namespace {

AudioClipPtr SoundClip(const std::string& name) {
  return AudioClip::Load(ContentPath("sounds/" + name + ".wav"));
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<std::string>& SoundEffectNames() {
  static const std::vector<std::string> names = {
      "Click",    "Payment",   "Vibe",     "Coins",      "CoinsDrop",
      "Win",      "Winner",    "FireWork", "DieBySpike", "DieByElectric",
      "DieBySaw", "DieByFall", "Jump",     "Hurt",       "Portal",
  };
  return names;
}

void BuildSoundManagers() {
  auto& music = GameObject::Create("SoundMusicManager").AddComponent<game::SoundMusicManager>();
  game::Music theme;
  theme.nameAudio = kThemeName;
  theme.audioClip = SoundClip(kThemeName);
  theme.loop = true;
  music.musicList.push_back(std::move(theme));
  // Has to match the `nameAudio` of an entry in the list; sharing kThemeName keeps the two equal.
  music.mainTheme = kThemeName;

  auto& effects = GameObject::Create("SoundSFXManager").AddComponent<game::SoundSFXManager>();
  for (const std::string& name : SoundEffectNames()) {
    game::SFX effect;
    effect.nameSFX = name;
    effect.audioClip = SoundClip(name);
    effects.sfxList.push_back(std::move(effect));
  }
}

}  // namespace content
