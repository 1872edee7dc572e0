#include "content/setup/sound_managers.h"

#include <filesystem>
#include <system_error>

#include "content/setup/content_paths.h"
#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "platform/engine/audio.h"

namespace content {

using namespace engine;

namespace {

// A copy of the content carries its sounds in one format: the WAV files sfxgen writes, or, in
// the browser's download, the same sounds encoded as Ogg Vorbis (some fetched after start-up).
std::string SoundPath(const std::string& name) {
  const std::string ogg = ContentPath("sounds/" + name + ".ogg");
  std::error_code error;
  if (std::filesystem::exists(ogg, error) || AudioClip::ExpectedLater(ogg)) return ogg;
  return ContentPath("sounds/" + name + ".wav");
}

AudioClipPtr SoundClip(const std::string& name) { return AudioClip::Load(SoundPath(name)); }

}  // namespace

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
