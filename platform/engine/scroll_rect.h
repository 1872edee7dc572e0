#pragma once
// Scroll views: a content rectangle moved inside a viewport by drags, with inertia after a
// fling and elastic ends, and the mask that clips what the viewport shows.
//
// Set-up: the scroll view object carries the ScrollRect; its viewport (the scroll view itself
// when none is given) carries a RectMask2D; the content is a direct child of the viewport and is
// moved by its anchoredPosition. Positions, sizes and velocities are in the viewport's reference
// units. Movement runs on unscaled time, so a paused game still scrolls its menus.

#include "platform/engine/events.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_drag.h"

namespace engine {

// Clips every graphic below it to its rectangle, in drawing and in taking presses.
class RectMask2D : public Component {};

enum class MovementType {
  Unrestricted,  // the content goes wherever it is dragged
  Elastic,       // past an end it stretches, and springs back once let go
  Clamped,       // it never leaves the viewport's ends
};

class ScrollRect : public Component, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Roughly the seconds an elastic end takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of the fling's speed left after one second of gliding.
  float decelerationRate = 0.135f;
  // After every move of the content, with the normalised position.
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  // Ends a fling or an elastic return where the content is now.
  void StopMovement() { velocity_ = {}; }

  // 0 at the left or bottom end, 1 at the right or top end, per axis. On an axis where the
  // content is no larger than the viewport it reads 0 and setting it changes nothing. Setting it
  // stops that axis's movement.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  RectTransform& ViewRect() const;
  Bounds ViewBounds() const;
  // The content's rectangle in the viewport's space, widened to the viewport about the content's
  // pivot on an axis where it is smaller.
  Bounds ContentBounds() const;
  // How far the content, moved by `delta`, must move back to stand within the viewport.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetAxisNormalized(int axis, float value);
  void MoveContentTo(Vector2 anchored);
  Vector2 LocalPoint(Vector2 screen) const;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 contentStart_;
  Vector2 lastContentPosition_;
};

}  // namespace engine
