#pragma once
// Game time. Frame times are set by whoever drives the frames (the window's clock, or a test
// with an exact frame time), so every timing can be checked to the frame.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  // A frame runs at most this many fixed steps; the time it still owes past them is dropped, so
  // a slow frame or a huge time scale slows the game down instead of making every later frame
  // longer (the spiral a catch-up without a cap falls into). At a time scale of 1 the longest
  // frame (kMaximumDeltaTime, plus what the last frame left over) needs 17 steps, so the cap only
  // bites when the game runs faster than real time.
  static constexpr int kMaximumFixedSteps = 17;

  // Scaled and clamped frame time; inside a physics step, the step's length.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();          // game seconds since start (stands still at time scale 0)
  static float unscaledTime();  // real seconds since start
  static uint64_t frameCount();
};

}  // namespace engine
