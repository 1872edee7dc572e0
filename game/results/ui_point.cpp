/*
 * Every conversion measures from pivots rather than rectangle corners, so moving a pivot changes
 * the result.
 */
#include "game/results/ui_point.h"

namespace game {

using namespace engine;

namespace {

// With x 100, width 50 and pivot 0.5 the point is at 125.
Vector2 PivotIn(const Rect& r, Vector2 pivot) {
  return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

float ScaleFactorOf(const RectTransform& element) {
  const Canvas* canvas = element.gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

Vector3 UiWorldPosition(const RectTransform& element) {
  Vector2 p = PivotIn(element.screenRect(), element.pivot);
  return {p.x, p.y, 0};
}

Vector3 UiLocalPosition(const RectTransform& element) {
  Vector2 own = PivotIn(element.canvasRect(), element.pivot);
  const auto* parent = dynamic_cast<const RectTransform*>(element.parent());
  // Without a rectangle as parent, the position is measured from the canvas origin.
  Vector2 base = parent ? PivotIn(parent->canvasRect(), parent->pivot) : Vector2{};
  return {own.x - base.x, own.y - base.y, 0};
}

Vector2 ScreenToUiLocal(const RectTransform& element, Vector3 screen) {
  // At scale factor 2, screen x 300 is 150 canvas units; a pivot at 100 leaves 50.
  float k = ScaleFactorOf(element);
  Vector2 pivot = PivotIn(element.canvasRect(), element.pivot);
  return {screen.x / k - pivot.x, screen.y / k - pivot.y};
}

}  // namespace game
