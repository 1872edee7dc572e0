#include "game/audio/volume_music_controller.h"

#include "game/audio/sound_music_manager.h"

namespace game {

using namespace engine;

void VolumeMusicController::Start() { LoadDataMusicVolume(); }

// Setting the slider notifies only when the stored volume differs from the slider's own, and
// that notification is what carries the volume to the music.
void VolumeMusicController::LoadDataMusicVolume() {
  volSlider->SetValue(preference_.Load(*volSlider));
}

void VolumeMusicController::ChangeVolumeMusic() {
  SoundMusicManager::instance->VolumeMusic(volSlider->value());
  SaveDataMusicVolume();
}

void VolumeMusicController::SaveDataMusicVolume() { preference_.Store(*volSlider); }

void VolumeMusicController::LateUpdate() { preference_.StoreWhenDragEnds(volSlider.get()); }

void VolumeMusicController::OnDisable() { preference_.Flush(); }

}  // namespace game
