#pragma once
// Tells a run that can only repeat itself from one that is still going somewhere: the same turn
// made twice, or a runner that has stayed on one spot for a while.

#include <set>
#include <tuple>

#include "platform/engine.h"

namespace levelcheck {

// What the watch reads off the runner after each physics step.
struct RunnerSample {
  engine::Vector2 feet;
  bool facingRight = true;
  float riseSpeed = 0;  // vertical velocity
};

class LoopWatch {
 public:
  // A runner that stays within this distance of one point for this many steps is stuck; so is
  // one that ends such a window where it began it, facing and moving as it did then.
  static constexpr int kStuckFrames = 100;
  static constexpr float kStuckDistance = 0.02f;
  static constexpr float kSameSpeed = 0.05f;

  void Start(const RunnerSample& sample);
  // After each step: true once the run is known to repeat itself for ever.
  bool Repeats(const RunnerSample& sample);

 private:
  bool TurnSeenBefore(const RunnerSample& sample);
  bool StayedPut(const RunnerSample& sample);
  bool BackAsItWas(const RunnerSample& sample) const;

  bool facingRight_ = true;
  // The stay-put window: how it began, its length so far, and whether the runner has left it.
  RunnerSample anchor_;
  int framesInWindow_ = 0;
  bool leftAnchor_ = false;
  std::set<std::tuple<bool, long, long, long>> turns_;
};

}  // namespace levelcheck
