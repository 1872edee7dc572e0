#include "game/audio/volume_sfx_controller.h"

#include "game/audio/sound_sfx_manager.h"

namespace game {

using namespace engine;

void VolumeSFXController::Start() { LoadDataSFXVolume(); }

// Setting the slider notifies only when the stored volume differs from the slider's own, and
// that notification is what carries the volume to the effects.
void VolumeSFXController::LoadDataSFXVolume() {
  volSFXSlider->SetValue(preference_.Load(*volSFXSlider));
}

void VolumeSFXController::ChangeVolumeSFX() {
  SoundSFXManager::instance->VolumeSFX(volSFXSlider->value());
  SaveDataSFXVolume();
}

void VolumeSFXController::SaveDataSFXVolume() { preference_.Store(*volSFXSlider); }

void VolumeSFXController::LateUpdate() { preference_.StoreWhenDragEnds(volSFXSlider.get()); }

void VolumeSFXController::OnDisable() { preference_.Flush(); }

}  // namespace game
