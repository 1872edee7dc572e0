#include "engine/core/frame_loop.h"

#include "engine/core/guarded.h"

namespace engine {

void FrameLoop::Add(Phase phase, std::function<void()> hook) {
  hooks_[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void FrameLoop::Run(Phase phase) {
  // Index loop: a hook may add hooks (a module created during a frame); they run from the next
  // pass on.
  auto& list = hooks_[static_cast<size_t>(phase)];
  for (size_t i = 0, n = list.size(); i < n; ++i) Guarded("an engine module", nullptr, list[i]);
}

void FrameLoop::RunFrame(float realDeltaSeconds) {
  realDeltaSeconds_ = realDeltaSeconds;
  inFrame_ = true;
  for (size_t p = 0; p < kPhaseCount; ++p) {
    if (static_cast<Phase>(p) == Phase::FixedStep) continue;
    Run(static_cast<Phase>(p));
  }
  inFrame_ = false;
}

}  // namespace engine
