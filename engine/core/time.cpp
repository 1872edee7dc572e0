#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_loop.h"
#include "platform/engine/time.h"

namespace engine {

TimeModule::TimeModule(FrameLoop& frame) : loop_(frame) {
  frame.Add(Phase::Clock, [this] { BeginFrame(loop_.realDeltaSeconds()); });
  frame.Add(Phase::FixedSteps, [this] { RunFixedSteps(); });
}

float TimeModule::deltaTime() const { return inFixedStep_ ? Time::kFixedDeltaTime : deltaTime_; }

void TimeModule::SetTimeScale(float scale) {
  // NaN would stop every clock for good; it reads as a pause like any scale at or below zero.
  timeScale_ = scale > 0 ? scale : 0.0f;
}

void TimeModule::BeginFrame(float realDeltaSeconds) {
  ++frame_;
  float real = realDeltaSeconds > 0 ? realDeltaSeconds : 0.0f;
  unscaledDeltaTime_ = real;
  unscaledTime_ += real;
  deltaTime_ = std::min(real, Time::kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
}

void TimeModule::RunFixedSteps() {
  constexpr double step = Time::kFixedDeltaTime;
  fixedAccumulator_ += deltaTime_;
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= step) {
    if (steps == Time::kMaximumFixedSteps) {
      // The debt past the cap is dropped, not carried: carrying it would make every later frame
      // run the cap too, and a slow frame would never catch up.
      fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
      break;
    }
    fixedAccumulator_ -= step;
    ++steps;
    RunFixedStep();
  }
}

void TimeModule::RunFixedStep() {
  fixedTime_ += Time::kFixedDeltaTime;
  inFixedStep_ = true;
  loop_.Run(Phase::FixedStep);
  inFixedStep_ = false;
}

// ---- Facade ----

float Time::deltaTime() { return ModuleOf<TimeModule>().deltaTime(); }
float Time::unscaledDeltaTime() { return ModuleOf<TimeModule>().unscaledDeltaTime(); }
float Time::timeScale() { return ModuleOf<TimeModule>().timeScale(); }
void Time::SetTimeScale(float scale) { ModuleOf<TimeModule>().SetTimeScale(scale); }
float Time::time() { return static_cast<float>(ModuleOf<TimeModule>().time()); }
float Time::unscaledTime() { return static_cast<float>(ModuleOf<TimeModule>().unscaledTime()); }
uint64_t Time::frameCount() { return ModuleOf<TimeModule>().frame(); }

}  // namespace engine
