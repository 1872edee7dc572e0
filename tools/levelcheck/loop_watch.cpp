#include "tools/levelcheck/loop_watch.h"

#include <cmath>

namespace levelcheck {

void LoopWatch::Start(const RunnerSample& sample) {
  facingRight_ = sample.facingRight;
  anchor_ = sample;
  framesInWindow_ = 0;
  leftAnchor_ = false;
}

bool LoopWatch::Repeats(const RunnerSample& sample) {
  bool repeated = TurnSeenBefore(sample);
  bool stuck = StayedPut(sample);
  return repeated || stuck;
}

bool LoopWatch::TurnSeenBefore(const RunnerSample& sample) {
  bool turned = sample.facingRight != facingRight_;
  facingRight_ = sample.facingRight;
  if (!turned) return false;
  // Where it turned, and how fast it was rising or falling, to a twentieth of a cell.
  auto key = std::tuple(facingRight_, std::lround(sample.feet.x * 20),
                        std::lround(sample.feet.y * 20), std::lround(sample.riseSpeed * 20));
  return !turns_.insert(key).second;
}

// Rocking or bouncing on one spot for ever comes back to where it was at the window's start;
// a runner merely passing that spot again (round a portal pair, say) is facing or moving
// otherwise, and is going somewhere.
bool LoopWatch::BackAsItWas(const RunnerSample& sample) const {
  return (sample.feet - anchor_.feet).magnitude() < kStuckDistance &&
         sample.facingRight == anchor_.facingRight &&
         std::abs(sample.riseSpeed - anchor_.riseSpeed) < kSameSpeed;
}

bool LoopWatch::StayedPut(const RunnerSample& sample) {
  if ((sample.feet - anchor_.feet).magnitude() >= kStuckDistance) leftAnchor_ = true;
  if (++framesInWindow_ < kStuckFrames) return false;
  bool stuck = !leftAnchor_ || BackAsItWas(sample);
  anchor_ = sample;
  framesInWindow_ = 0;
  leftAnchor_ = false;
  return stuck;
}

}  // namespace levelcheck
