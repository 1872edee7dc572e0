#pragma once
// Frame pacing that sleeps instead of spinning. With vsync the present call waits for the
// display; without it (a software renderer, a virtual X server) frames are capped near 60 a
// second; a hidden or minimised window runs slowly. A renderer may claim vsync that does not
// hold frames back, so the first frames are watched to find out.

namespace engine {

class FramePacer {
 public:
  static constexpr double kCappedFrameSeconds = 1.0 / 60.0;
  static constexpr double kHiddenFrameSeconds = 0.1;
  static constexpr int kProbeFrames = 30;

  // refreshHz: the display's rate, or 0 when unknown (taken as 60).
  FramePacer(bool vsyncClaimed, double refreshHz);

  // Given how long the frame took (presenting included), how long to sleep before the next.
  // A frame that presented nothing had no present to wait for the display, so it waits itself.
  double SleepAfter(double frameSeconds, bool hidden, bool presented = true);
  bool vsyncHolds() const { return vsync_; }

 private:
  bool vsync_;
  double refreshPeriod_;
  int probed_ = 0;
  int fastFrames_ = 0;
};

}  // namespace engine
