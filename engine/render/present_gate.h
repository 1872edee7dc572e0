#pragma once
// Decides, frame by frame, whether the window paints and presents at all. A picture the same as
// the one on screen is neither painted nor presented, so a game at rest costs next to nothing;
// a window that lost what it showed (exposed, resized) gets the picture again.

#include "engine/render/draw_list.h"

namespace engine {

class PresentGate {
 public:
  // True when `frame` must be painted and presented: it differs from the last presented
  // picture, or the window needs painting again. It then becomes the last presented picture
  // (the two lists are swapped, so `frame` is left holding the one before).
  bool Admit(DrawList& frame);
  // The window no longer shows the last presented picture: the next frame is painted whatever
  // it holds.
  void Invalidate() { stale_ = true; }

  const DrawList& lastPresented() const { return presented_; }

 private:
  DrawList presented_;
  bool stale_ = true;  // nothing is on screen before the first present
};

}  // namespace engine
