/*
 * Gives tweens one way to read and write the properties they animate, whatever the component: each
 * value travels as up to three floats. ReadProperty and WriteProperty are mirror images and must
 * use the same slots, and PropertyWidth says how many of these count. PathEnd works out where a
 * tween's path ends, and KeptOnItsSide corrects a scale value against the ends of its path. The
 * casts are unchecked, so the target must be of the type that its property belongs to.
 */
#include "engine/tween/tween_property.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {

Vector3 AsVector(const TweenValue& v) { return {v[0], v[1], v[2]}; }
TweenValue AsValue(Vector3 v) { return {v.x, v.y, v.z}; }

// The angle from `from` to `to` the shorter way, in (-180, 180].
float ShortestTurn(float from, float to) {
  // From 350 to 10 the difference is -340 and the remainder 20, a short turn forward; from 0 to
  // 270 it is -90. A half turn can come out with either sign, so -180 is made 180 and always turns
  // the same way.
  float turn = std::remainder(to - from, 360.0f);
  return turn == -180.0f ? 180.0f : turn;
}

// An easing may run past its ends; an alpha of 1.1 is written as 1. Positions, scales and angles
// are written without such a limit.
float ClampAlpha(float alpha) { return std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace

TweenValue ReadProperty(TweenProperty property, Component& target) {
  switch (property) {
    case TweenProperty::Position:
      return AsValue(static_cast<Transform&>(target).position());
    case TweenProperty::LocalPosition:
      return AsValue(static_cast<Transform&>(target).localPosition());
    case TweenProperty::AnchorPos: {
      Vector2 p = static_cast<RectTransform&>(target).anchoredPosition;
      return {p.x, p.y, 0};
    }
    case TweenProperty::AnchorPosX:
      return {static_cast<RectTransform&>(target).anchoredPosition.x, 0, 0};
    case TweenProperty::AnchorPosY:
      // A single coordinate sits in slot 0, for y as well; WriteProperty takes it from there.
      return {static_cast<RectTransform&>(target).anchoredPosition.y, 0, 0};
    case TweenProperty::AnchorPos3D: {
      auto& rect = static_cast<RectTransform&>(target);
      // A mixed value: x and y are the anchored position, z is the depth from the local position.
      // WriteProperty splits it the same way.
      return {rect.anchoredPosition.x, rect.anchoredPosition.y, rect.localPosition().z};
    }
    case TweenProperty::LocalScale:
      return AsValue(static_cast<Transform&>(target).localScale());
    case TweenProperty::CanvasGroupAlpha:
      return {static_cast<CanvasGroup&>(target).alpha, 0, 0};
    case TweenProperty::GraphicAlpha:
      return {static_cast<Graphic&>(target).color.a, 0, 0};
    case TweenProperty::Rotation:
      return AsValue(static_cast<Transform&>(target).eulerAngles());
    case TweenProperty::LocalRotation:
      return AsValue(static_cast<Transform&>(target).localEulerAngles());
  }
  return {};
}

void WriteProperty(TweenProperty property, Component& target, const TweenValue& value) {
  switch (property) {
    case TweenProperty::Position:
      static_cast<Transform&>(target).SetPosition(AsVector(value));
      return;
    case TweenProperty::LocalPosition:
      static_cast<Transform&>(target).SetLocalPosition(AsVector(value));
      return;
    case TweenProperty::AnchorPos:
      static_cast<RectTransform&>(target).anchoredPosition = {value[0], value[1]};
      return;
    case TweenProperty::AnchorPosX:
      // Only this coordinate is touched, so a tween on x and another on y can run on the same
      // element.
      static_cast<RectTransform&>(target).anchoredPosition.x = value[0];
      return;
    case TweenProperty::AnchorPosY:
      static_cast<RectTransform&>(target).anchoredPosition.y = value[0];
      return;
    case TweenProperty::AnchorPos3D: {
      auto& rect = static_cast<RectTransform&>(target);
      rect.anchoredPosition = {value[0], value[1]};
      // The element's place in its parent follows its anchored position; only its depth is new.
      Vector3 placed = rect.localPosition();
      rect.SetLocalPosition({placed.x, placed.y, value[2]});
      return;
    }
    case TweenProperty::LocalScale:
      static_cast<Transform&>(target).SetLocalScale(AsVector(value));
      return;
    case TweenProperty::CanvasGroupAlpha:
      static_cast<CanvasGroup&>(target).alpha = ClampAlpha(value[0]);
      return;
    case TweenProperty::GraphicAlpha:
      // The other channels stay as they are, so the colour can change while its alpha is tweened.
      static_cast<Graphic&>(target).color.a = ClampAlpha(value[0]);
      return;
    case TweenProperty::Rotation:
      static_cast<Transform&>(target).SetEulerAngles(AsVector(value));
      return;
    case TweenProperty::LocalRotation:
      static_cast<Transform&>(target).SetLocalEulerAngles(AsVector(value));
      return;
  }
}

int PropertyWidth(TweenProperty property) {
  switch (property) {
    case TweenProperty::AnchorPos:
      return 2;
    case TweenProperty::AnchorPosX:
    case TweenProperty::AnchorPosY:
    case TweenProperty::CanvasGroupAlpha:
    case TweenProperty::GraphicAlpha:
      return 1;
    // A property not named above counts as three wide; a new one that fills fewer slots needs its
    // own case.
    default:
      return 3;
  }
}

// Keeps a scale from changing sign, which would mirror the object, when an easing overshoots. Each
// axis is judged by the two ends of its path: from 1 to 0, a value of -0.1 becomes 0, while from 0
// to 1, a value of 1.1 stays. A path from -1 to 1 crosses zero on purpose and is left alone. It
// reads record.path, which must be filled in before.
TweenValue KeptOnItsSide(const TweenRecord& record, TweenValue value) {
  if (record.property != TweenProperty::LocalScale) return value;
  for (int i = 0; i < 3; ++i) {
    const float from = record.from[i], to = record.path[i];
    // Zero belongs to both sides, so an axis that starts and ends at 0 meets both conditions and
    // is held at exactly 0.
    if (from >= 0 && to >= 0) value[i] = std::max(value[i], 0.0f);
    if (from <= 0 && to <= 0) value[i] = std::min(value[i], 0.0f);
  }
  return value;
}

// A rotation that isn't Literal ends the shorter way round on each axis: from 350 to 10 the end is
// 370, so going straight from start to end turns by 20 and not back by 340. The end may thus lie
// outside 0 to 360. Literal keeps the target as given, so 0 to 720 makes two full turns.
// record.from must already hold the starting angles.
TweenValue PathEnd(const TweenRecord& record) {
  bool rotation =
      record.property == TweenProperty::Rotation || record.property == TweenProperty::LocalRotation;
  if (!rotation || record.rotateMode == RotateMode::Literal) return record.to;
  TweenValue end;
  for (int i = 0; i < 3; ++i) end[i] = record.from[i] + ShortestTurn(record.from[i], record.to[i]);
  return end;
}

}  // namespace engine
