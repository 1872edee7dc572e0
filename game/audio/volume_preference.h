#pragma once
// One stored volume of a volume slider: read once into the slider's range, and written back as
// the slider moves.
//
// A drag writes the preference file on every step it moves, and each write is a durable file
// write; a drag of a second or so spends more than a frame on them. So while the player drags,
// only the latest value is kept, and it is written once the drag ends (or the slider goes away
// first). A change made any other way is written at once. The last value set is always the one
// stored.

#include <optional>
#include <string>

#include "platform/engine/slider.h"

namespace game {

inline constexpr const char* kMusicVolumeKey = "volMusic";
inline constexpr const char* kSFXVolumeKey = "volSFX";

class VolumePreference {
 public:
  static constexpr float kDefaultVolume = 1;

  // The volume stored under key as the slider reads it (below), clamped into lowest..highest,
  // without storing anything.
  static float Read(const std::string& key, float lowest, float highest);

  explicit VolumePreference(std::string key) : key_(std::move(key)) {}

  // The stored volume for the slider: 1 when nothing usable is stored (no key, a value of another
  // type, not a finite number), clamped into the slider's range. A missing key is stored as 1;
  // a damaged value is logged and replaced by what it reads as.
  float Load(const engine::Slider& slider);
  // Stores the slider's value, or holds it while the slider is being dragged.
  void Store(const engine::Slider& slider);
  // Writes a held value once its drag is over.
  void StoreWhenDragEnds(const engine::Slider* slider);
  // Writes a held value now.
  void Flush();

  const std::string& key() const { return key_; }
  bool holding() const { return held_.has_value(); }

 private:
  std::string key_;
  std::optional<float> held_;
};

}  // namespace game
