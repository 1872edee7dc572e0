#include "engine/backends/sdl/frame_pacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(bool vsyncClaimed, double refreshHz)
    : vsync_(vsyncClaimed), refreshPeriod_(1.0 / (refreshHz > 1 ? refreshHz : 60.0)) {}

double FramePacer::SleepAfter(double frameSeconds, bool hidden, bool presented,
                              double stillSeconds) {
  if (hidden) return std::max(0.0, kHiddenFrameSeconds - frameSeconds);
  double paced = PacedSleep(frameSeconds, presented);
  if (presented || stillSeconds <= 0) return paced;
  // Never sooner than the display's pace: a change due in a moment waits for the next refresh.
  return std::max(paced, std::min(stillSeconds, kRestFrameSeconds));
}

double FramePacer::PacedSleep(double frameSeconds, bool presented) {
  if (presented && vsync_ && probed_ < kProbeFrames) {
    // A present that waits for the display cannot finish in well under one refresh.
    if (frameSeconds < refreshPeriod_ * 0.5) ++fastFrames_;
    if (++probed_ == kProbeFrames && fastFrames_ > kProbeFrames / 2) vsync_ = false;
  }
  // Until vsync has proved itself, the cap keeps the probe frames from spinning.
  if (vsync_ && probed_ >= kProbeFrames) {
    return presented ? 0 : std::max(0.0, refreshPeriod_ - frameSeconds);
  }
  return std::max(0.0, kCappedFrameSeconds - frameSeconds);
}

}  // namespace engine
