#pragma once
// Ties the sound-effect slider of the settings panel to the effect manager and to the stored
// "volSFX": the slider comes up showing the stored volume, and every change of it sets the
// volume of every effect and stores it.

#include "game/audio/volume_preference.h"
#include "platform/engine.h"

namespace game {

class VolumeSFXController : public engine::Component {
 public:
  engine::Ref<engine::Slider> volSFXSlider;

  // The slider's value-changed handler, bound to it in the scene.
  void ChangeVolumeSFX();

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void LoadDataSFXVolume();
  void SaveDataSFXVolume();

  VolumePreference preference_{kSFXVolumeKey};
};

}  // namespace game
