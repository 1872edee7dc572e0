#include "engine/render/present_gate.h"

#include <utility>

namespace engine {

bool PresentGate::Admit(DrawList& frame) {
  if (!stale_ && frame == presented_) return false;
  stale_ = false;
  // Swapping keeps both lists' storage, so a moving scene allocates nothing frame after frame.
  std::swap(frame, presented_);
  return true;
}

}  // namespace engine
