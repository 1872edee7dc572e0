#include "engine/render/ambient_hold.h"

#include <cmath>
#include <iterator>

namespace engine {

long AmbientHold::TickAt(float seconds) {
  return static_cast<long>(std::floor(seconds * kTicksPerSecond));
}

void AmbientHold::BeginFrame(float seconds) { tick_ = TickAt(seconds); }

const DrawList* AmbientHold::Held(const void* drawable, const Placing& placing) {
  auto found = entries_.find(drawable);
  if (found == entries_.end()) return nullptr;
  Entry& entry = found->second;
  if (entry.tick != tick_ || !(entry.placing == placing)) return nullptr;
  entry.used = true;
  return &entry.picture;
}

DrawList& AmbientHold::Hold(const void* drawable, const Placing& placing) {
  Entry& entry = entries_[drawable];
  entry.placing = placing;
  entry.tick = tick_;
  entry.used = true;
  entry.picture.Clear();
  return entry.picture;
}

void AmbientHold::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
      continue;
    }
    it->second.used = false;
    ++it;
  }
}

float AmbientHold::SecondsToNextTick(float seconds) const {
  if (entries_.empty()) return -1;
  return static_cast<float>(TickAt(seconds) + 1) / kTicksPerSecond - seconds;
}

}  // namespace engine
