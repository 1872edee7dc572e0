#pragma once
// Frame pacing that sleeps instead of spinning. With vsync the present call waits for the
// display; without it (a software renderer, a virtual X server) frames are capped near 60 a
// second; a hidden or minimised window runs slowly. A renderer may claim vsync that does not
// hold frames back, so the first frames are watched to find out. A picture that stands still
// needs no frames at the display's rate: the window rests until it is due to change, or until
// input wakes it.

namespace engine {

class FramePacer {
 public:
  static constexpr double kCappedFrameSeconds = 1.0 / 60.0;
  static constexpr double kHiddenFrameSeconds = 0.1;
  static constexpr int kProbeFrames = 30;
  // The longest a window at rest goes without running a frame, input or not: what changes with
  // no clock the window knows of (a timed call, a scene loaded) shows within this.
  static constexpr double kRestFrameSeconds = 0.1;

  // refreshHz: the display's rate, or 0 when unknown (taken as 60).
  FramePacer(bool vsyncClaimed, double refreshHz);

  // Given how long the frame took (presenting included), how long to sleep before the next.
  // A frame that presented nothing had no present to wait for the display, so it waits itself:
  // a refresh, or, when its picture is known to stand still for `stillSeconds` from now, that
  // long (up to kRestFrameSeconds).
  double SleepAfter(double frameSeconds, bool hidden, bool presented = true,
                    double stillSeconds = 0);
  bool vsyncHolds() const { return vsync_; }

 private:
  // The sleep that keeps frames at the display's pace (or the cap), watching vsync meanwhile.
  double PacedSleep(double frameSeconds, bool presented);
  bool vsync_;
  double refreshPeriod_;
  int probed_ = 0;
  int fastFrames_ = 0;
};

}  // namespace engine
