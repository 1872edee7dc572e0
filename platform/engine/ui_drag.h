#pragma once
// Drags in the UI. A press on the UI becomes a drag once the pointer has travelled
// kDragThresholdUnits from where it landed; from then on the drag's events go to one handler and
// the press no longer clicks anything (a drag that starts on a button inside a scroll view
// scrolls and does not click the button).
//
// The handler is found when the press lands: the first active and enabled component that is a
// DragHandler on the object under the press (the topmost raycast target) or on its nearest
// parent that has one. It hears, in order:
//   OnInitializePotentialDrag  at the press, before any movement (a scroll view stops its
//                              fling here; a slider can take the pressed value);
//   OnBeginDrag                once, in the frame the threshold is passed;
//   OnDrag                     in that frame and every later frame the pointer moved;
//   OnEndDrag                  at the release, if the drag began.
// A handler that is destroyed or switched off during a drag hears nothing more of it.

#include "platform/engine/math.h"

namespace engine {

// In reference units of the handler's canvas, so the same finger travel starts a drag on every
// screen size.
constexpr float kDragThresholdUnits = 10;

struct PointerEventData {
  Vector2 position;       // screen pixels, now
  Vector2 pressPosition;  // screen pixels, where the press landed
  Vector2 delta;          // screen pixels moved since this drag's last event
};

// Mixed into a Component that takes drags.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& /*event*/) {}
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
