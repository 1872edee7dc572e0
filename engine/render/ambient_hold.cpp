/*
 * Keeps one painted picture per drawable and hands it out again until its clock's tick, its
 * placing or its clip changes. BeginFrame sets both ticks, Held and Hold then serve Append during
 * painting, and EndFrame drops entries nobody asked for. SecondsToNextTick relies on the flags
 * EndFrame leaves, so it describes the frame just ended.
 */
#include "engine/render/ambient_hold.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// At 0.36 seconds the tick is 7, the next falls at 8 / 20 = 0.4, and 0.04 seconds remain.
double SecondsToTickAfter(float seconds, long tick) {
  return static_cast<double>(tick + 1) / AmbientHold::kTicksPerSecond - seconds;
}

}  // namespace

long AmbientHold::TickAt(float seconds) {
  return static_cast<long>(std::floor(seconds * kTicksPerSecond));
}

void AmbientHold::BeginFrame(float gameSeconds, float realSeconds) {
  gameSeconds_ = gameSeconds;
  realSeconds_ = realSeconds;
  gameTick_ = TickAt(gameSeconds);
  realTick_ = TickAt(realSeconds);
}

const DrawList* AmbientHold::Held(const void* drawable, const Placing& placing,
                                  const std::optional<Rect>& clip) {
  auto found = entries_.find(drawable);
  if (found == entries_.end()) return nullptr;
  Entry& entry = found->second;
  if (entry.tick != TickOf(placing) || !(entry.placing == placing) || entry.clip != clip) {
    return nullptr;
  }
  entry.used = true;
  return &entry.picture;
}

DrawList& AmbientHold::Hold(const void* drawable, const Placing& placing,
                            const std::optional<Rect>& clip) {
  Entry& entry = entries_[drawable];
  entry.placing = placing;
  entry.clip = clip;
  entry.tick = TickOf(placing);
  entry.used = true;
  entry.picture.Clear();
  // Set after Clear, which also resets the clip.
  entry.picture.SetClip(clip);
  return entry.picture;
}

void AmbientHold::EndFrame() {
  holdingGame_ = holdingReal_ = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
      continue;
    }
    // Reset so that the next frame has to claim the entry again.
    it->second.used = false;
    (it->second.placing.unscaled ? holdingReal_ : holdingGame_) = true;
    ++it;
  }
}

// Dividing game seconds by timeScale gives real ones: 0.04 at half speed takes 0.08.
double AmbientHold::SecondsToNextTick(float timeScale) const {
  double next = -1;
  auto sooner = [&next](double seconds) { next = next < 0 ? seconds : std::min(next, seconds); };
  // Game time stands still while paused: its clock brings no tick then.
  if (holdingGame_ && timeScale > 0)
    sooner(SecondsToTickAfter(gameSeconds_, gameTick_) / timeScale);
  if (holdingReal_) sooner(SecondsToTickAfter(realSeconds_, realTick_));
  return next;
}

}  // namespace engine
