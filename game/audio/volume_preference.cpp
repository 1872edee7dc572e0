/*
 * Moves one volume between a slider and PlayerPrefs, with held_ as the buffer between them. Store
 * fills it while a drag lasts, and StoreWhenDragEnds or Flush empties it into the preferences.
 * Load repairs the stored value through Read, which itself writes nothing.
 */
#include "game/audio/volume_preference.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/log.h"
#include "platform/prefs.h"

namespace game {

using namespace engine;

float VolumePreference::Read(const std::string& key, float lowest, float highest) {
  // Anything but a stored float reads as NaN here, so a string under the key is caught too.
  float stored = PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
  return std::clamp(std::isfinite(stored) ? stored : kDefaultVolume, lowest, highest);
}

float VolumePreference::Load(const Slider& slider) {
  if (!PlayerPrefs::HasKey(key_)) PlayerPrefs::SetFloat(key_, kDefaultVolume);
  float stored = PlayerPrefs::GetFloat(key_, std::numeric_limits<float>::quiet_NaN());
  float volume = Read(key_, slider.minValue(), slider.maxValue());
  // NaN equals nothing, so this form also catches a missing float. A stored 1.5 on a 0..1 slider
  // reads as 1, differs, and is overwritten.
  if (!(volume == stored)) {
    Debug::LogWarning("[Volume] The stored \"" + key_ +
                      "\" is not a volume the slider takes; it reads as " + std::to_string(volume) +
                      ".");
    PlayerPrefs::SetFloat(key_, volume);
  }
  return volume;
}

void VolumePreference::Store(const Slider& slider) {
  if (slider.dragging()) {
    held_ = slider.value();
    return;
  }
  // An older held value left here would overwrite this newer one at the next Flush.
  held_.reset();
  PlayerPrefs::SetFloat(key_, slider.value());
}

void VolumePreference::StoreWhenDragEnds(const Slider* slider) {
  if (held_ && !(slider && slider->dragging())) Flush();
}

void VolumePreference::Flush() {
  if (!held_) return;
  PlayerPrefs::SetFloat(key_, *held_);
  held_.reset();
}

}  // namespace game
