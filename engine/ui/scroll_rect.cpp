/*
 * Scrolls content inside a viewport by dragging, gliding, springing back and direct setting of a
 * normalized position. Bounds of both are compared in the viewport's frame, and CalculateOffset
 * turns any gap at an end into the correction that closes it. Drag calls set the content's
 * position from the place where the drag began, while LateUpdate measures the speed during a drag
 * and spends it afterwards. Position changes go through MoveContentTo, which notifies listeners.
 */
#include "platform/engine/scroll_rect.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Below this speed, in units per second, a glide or a spring is over.
constexpr float kRestSpeed = 1;

// How far content dragged `overStretching` past an end shows: less and less as it goes, never
// more than the viewport's size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Pulling 100 past the end of a viewport of 100 shows 100 * (1 - 1 / 1.55), about 35.5; the sign
  // follows the pull.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return *v;
  return dynamic_cast<RectTransform&>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = ViewRect().rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform& c = *content;
  Rect own = c.rect();
  Vector3 scale = c.localScale();
  Vector2 at = c.localPosition().xy();
  // The content's local position is used as a place in the viewport's frame, which holds when the
  // content is the viewport's direct child. Rotation is not taken into account.
  Bounds b{{at.x + own.x * scale.x, at.y + own.y * scale.y},
           {at.x + own.max().x * scale.x, at.y + own.max().y * scale.y}};
  Bounds view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Axis(view.size(), axis) - Axis(b.size(), axis);
    if (excess > 0) {
      // Content smaller than the viewport is padded to its size, split by the pivot. With a view
      // of 300, content of 200 and a pivot of 1, min drops by 100 and max stays, so the content
      // rests against its upper end.
      Axis(b.min, axis) -= excess * Axis(c.pivot, axis);
      Axis(b.max, axis) += excess * (1 - Axis(c.pivot, axis));
    }
  }
  return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), b = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float lo = Axis(b.min, axis) + Axis(delta, axis), hi = Axis(b.max, axis) + Axis(delta, axis);
    if (lo > Axis(view.min, axis)) {
      // A view from 0 to 100 with content from 20 to 220 gives -20, the move that closes the gap.
      // Padding in ContentBounds keeps the content from falling short at both ends at once.
      Axis(offset, axis) = Axis(view.min, axis) - lo;
    } else if (hi < Axis(view.max, axis)) {
      Axis(offset, axis) = Axis(view.max, axis) - hi;
    }
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 result;
  if (!content) return result;
  Bounds view = ViewBounds(), b = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Axis(b.size(), axis) - Axis(view.size(), axis);
    // With a view from 0 to 100 and content from -50 to 250, 200 is hidden and the result is 0.25.
    // Content pulled past an end gives values outside 0 to 1; with nothing hidden the result stays
    // 0.
    if (hidden > 0) Axis(result, axis) = (Axis(view.min, axis) - Axis(b.min, axis)) / hidden;
  }
  return result;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
  if (!content) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  float hidden = Axis(b.size(), axis) - Axis(view.size(), axis);
  if (hidden <= 0) return;
  float wantedMin = Axis(view.min, axis) - value * hidden;
  Vector2 anchored = content->anchoredPosition;
  // anchoredPosition and the bounds shift by equal amounts, so the distance the lower edge must
  // travel can be added directly.
  Axis(anchored, axis) += wantedMin - Axis(b.min, axis);
  Axis(velocity_, axis) = 0;
  MoveContentTo(anchored);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxisNormalized(0, position.x);
  SetAxisNormalized(1, position.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxisNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxisNormalized(1, value); }

void ScrollRect::MoveContentTo(Vector2 anchored) {
  // Without this test, listeners would be called when nothing moved.
  if (anchored == content->anchoredPosition) return;
  content->anchoredPosition = anchored;
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::LocalPoint(Vector2 screen) const {
  return ViewRect().InverseTransformPoint(Vector3(screen)).xy();
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
  // A finger laid on a gliding list catches it.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  if (!dragging_ || !content) return;
  // Measured from the press, so the content stays under the finger from where it landed.
  Vector2 moved = LocalPoint(event.position) - LocalPoint(event.pressPosition);
  Vector2 wanted = contentStart_;
  if (horizontal) wanted.x += moved.x;
  if (vertical) wanted.y += moved.y;
  Vector2 offset = CalculateOffset(wanted - content->anchoredPosition);
  if (movementType == MovementType::Elastic) {
    Vector2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
      if (Axis(offset, axis) != 0) {
        // The two lines together put the content at its end, then past it by the damped distance.
        // For an offset of -100 in a viewport of 100, wanted changes by 35.5 - 100, so 35.5 of the
        // pull shows.
        Axis(wanted, axis) -= RubberDelta(Axis(offset, axis), Axis(viewSize, axis));
        Axis(wanted, axis) += Axis(offset, axis);
      }
    }
  } else {
    wanted += offset;
  }
  MoveContentTo(wanted);
}

// velocity_ is kept, and LateUpdate glides on with it.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// The event system drops a disabled handler without calling OnEndDrag, so the flag must be cleared
// here or LateUpdate would go on treating the content as held.
void ScrollRect::OnDisable() { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  Vector2 offset = CalculateOffset({});
  Vector2 position = content->anchoredPosition;
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = Axis(velocity_, axis);
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float& at = Axis(position, axis);
        at = SmoothDamp(at, at + Axis(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < kRestSpeed) speed = 0;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.1,
        // two steps of half a second each keep about 0.316, together 0.1.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < kRestSpeed) speed = 0;
        Axis(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Checked at the new position, before the content moves, so a glide stops at the end without
      // showing a gap.
      position += CalculateOffset(position - content->anchoredPosition);
    }
    MoveContentTo(position);
  }
  if (dragging_ && inertia) {
    // Smoothed over a few frames, so the speed at the release is the finger's, not one jitter's.
    Vector2 now = (content->anchoredPosition - lastContentPosition_) / dt;
    // A frame of 0.02 s gives the new reading a weight of 0.2; from 0.1 s up it replaces the old
    // speed entirely.
    velocity_ = Vector2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
  }
  // Recorded outside drags too, so the first frame of a drag measures from the previous frame's
  // place and not from where an earlier drag ended.
  lastContentPosition_ = content->anchoredPosition;
}

}  // namespace engine
