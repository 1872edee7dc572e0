#pragma once
// The time module: the frame's clock, the time scale and the fixed steps.

#include <cstdint>

#include "engine/core/module.h"

namespace engine {

class FrameLoop;

class TimeModule : public Module {
 public:
  explicit TimeModule(FrameLoop& frame);

  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const;
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  uint64_t frame() const { return frame_; }
  // The game time of the frame, also inside a fixed step (delayed calls and waits count by it).
  double frameTime() const { return time_; }
  // One fixed step, now: what the frame runs for each step it owes (benchmarks run it alone).
  void RunFixedStep();

 private:
  void BeginFrame(float realDeltaSeconds);
  void RunFixedSteps();

  FrameLoop& loop_;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  uint64_t frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
