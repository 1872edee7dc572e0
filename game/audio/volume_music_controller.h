#pragma once
// Ties the music slider of the settings panel to the music manager and to the stored
// "volMusic": the slider comes up showing the stored volume, and every change of it sets the
// volume of every track and stores it.

#include "game/audio/volume_preference.h"
#include "platform/engine.h"

namespace game {

class VolumeMusicController : public engine::Component {
 public:
  engine::Ref<engine::Slider> volSlider;

  // The slider's value-changed handler, bound to it in the scene.
  void ChangeVolumeMusic();

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void LoadDataMusicVolume();
  void SaveDataMusicVolume();

  VolumePreference preference_{kMusicVolumeKey};
};

}  // namespace game
