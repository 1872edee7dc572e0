/*
 * Works out where UI rectangles lie, from anchors, pivots and sizes up the parent chain, and how
 * canvas units map to screen pixels. Sizes and positions are derived on each call, not cached. The
 * chain stops at a layout root, which takes its size from the canvas and whose placed position and
 * scale cancel the parent's transform. Screen corners then come from the ordinary transform calls
 * and feed the hit test and the bounding box.
 */
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {

Canvas* CanvasOf(const Transform& t) { return t.gameObject().GetComponentInParent<Canvas>(); }

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Rect RectTransform::canvasRect() const {
  auto* parentRect = dynamic_cast<RectTransform*>(parent());
  if (!parentRect || gameObject().GetComponent<Canvas>()) {
    // A canvas's own rectangle, and that of anything not under one, is the whole canvas.
    Canvas* canvas = CanvasOf(*this);
    Vector2 size = canvas ? canvas->size() : Vector2{kReferenceWidth, kReferenceHeight};
    return {0, 0, size.x, size.y};
  }
  // Recurses up to the canvas and ignores scale and rotation. In an 800 by 600 parent at the
  // origin, a 100 by 50 child with anchors and pivot at 0.5 and anchoredPosition (10, 0) has its
  // pivot at (410, 300) and its corner at (360, 275).
  Rect p = parentRect->canvasRect();
  Vector2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vector2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  Vector2 size = aMax - aMin + sizeDelta;
  Vector2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                  aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Vector2 RectTransform::LayoutSize() const {
  if (IsLayoutRoot()) {
    Canvas* canvas = CanvasOf(*this);
    return canvas ? canvas->size() : Vector2{kReferenceWidth, kReferenceHeight};
  }
  Vector2 outer = static_cast<const RectTransform&>(*parent()).LayoutSize();
  // Anchors from 0 to 1 in a parent 800 wide with a sizeDelta.x of -20 give 780; where the anchors
  // coincide, only sizeDelta is left.
  return Times(outer, anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
  Vector2 size = LayoutSize();
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

std::array<Vector2, 4> RectTransform::screenCorners() const {
  // The map is affine, so its origin and two axes give every corner: one walk up the parents
  // for the position, two cheaper ones for the axes.
  Rect own = rect();
  Vector2 origin = TransformPoint(Vector3::zero()).xy();
  Vector2 across = TransformVector(Vector3::right()).xy();
  Vector2 up = TransformVector(Vector3::up()).xy();
  auto at = [&](float x, float y) { return origin + across * x + up * y; };
  Vector2 lo = own.min(), hi = own.max();
  return {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
}

// The upright box around the four corners, so a rotated element gets a larger rectangle than it
// fills; ContainsScreenPoint follows the rotation instead.
Rect RectTransform::screenRect() const {
  std::array<Vector2, 4> corners = screenCorners();
  Vector2 lo = corners[0], hi = corners[0];
  for (Vector2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  // The point in the rectangle's own frame, as shares of its two edges from the bottom left.
  std::array<Vector2, 4> corners = screenCorners();
  Vector2 across = corners[1] - corners[0], up = corners[3] - corners[0], p = screen - corners[0];
  auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
  float area = cross(across, up);
  if (area == 0) return false;  // scaled to nothing, or turned edge on
  // With across (200, 0), up (0, 100) and p (50, 25), area is 20000 and both shares are 0.25. A
  // mirrored element makes area negative, but the sign cancels in the division.
  float u = cross(p, up) / area, v = cross(across, p) / area;
  return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

// A missing parent fails the cast as well, so where this is false, callers can cast parent() to
// RectTransform without a check.
bool RectTransform::IsLayoutRoot() const {
  return !dynamic_cast<const RectTransform*>(parent()) || gameObject().GetComponent<Canvas>();
}

Vector3 RectTransform::RootPivotOnScreen() const {
  Canvas* canvas = CanvasOf(*this);
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  Vector2 size = canvas ? canvas->size() : Vector2{kReferenceWidth, kReferenceHeight};
  return {size.x * pivot.x * k, size.y * pivot.y * k, 0};
}

Vector3 RectTransform::PlacedLocalPosition() const {
  float z = storedLocalPosition().z;
  if (IsLayoutRoot()) {
    Vector3 onScreen = RootPivotOnScreen();
    Vector3 local = parent() ? parent()->InverseTransformPoint(onScreen) : onScreen;
    return {local.x, local.y, z};
  }
  // The pivot's point between the anchors, and the parent's pivot, both as shares of the
  // parent's rectangle; the parent's corner drops out of the difference.
  const auto& parentRect = static_cast<const RectTransform&>(*parent());
  // In an 800 by 600 parent with its pivot at (0, 0), a child anchored at 0.5 has shares of (0.5,
  // 0.5); an anchoredPosition of (10, 0) then gives (410, 300).
  Vector2 shares = anchorMin + Times(anchorMax - anchorMin, pivot) - parentRect.pivot;
  Vector2 offset = Times(parentRect.LayoutSize(), shares) + anchoredPosition;
  return {offset.x, offset.y, z};
}

// The inverse of PlacedLocalPosition: anchoredPosition moves by the gap between the wanted and the
// present place. The base gets zero for x and y because both are derived from the anchors.
void RectTransform::PlaceLocalPosition(Vector3 p) {
  // A layout root's place is the screen's; only its depth is its own.
  if (!IsLayoutRoot()) anchoredPosition += p.xy() - PlacedLocalPosition().xy();
  Transform::PlaceLocalPosition({0, 0, p.z});
}

Vector3 RectTransform::PlacedScale() const {
  Vector3 own = localScale();
  if (!IsLayoutRoot()) return own;
  Canvas* canvas = CanvasOf(*this);
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  Vector3 outer = parent() ? parent()->lossyScale() : Vector3::one();
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
  // Dividing by the parent's scale cancels it: an own scale of 1 with k 2 under a parent scaled by
  // 4 gives 0.5. A parent scale of zero skips the division.
  return {safeDiv(own.x * k, outer.x), safeDiv(own.y * k, outer.y), own.z};
}

Rect TemplateRect(std::string_view path) {
  GameObject& copy = Resources::Instantiate(path);
  copy.SetActive(false);
  Rect r;
  if (auto* rect = dynamic_cast<RectTransform*>(&copy.transform())) {
    // Uses sizeDelta because rect() would give the canvas's size if the copy were a layout root.
    Vector2 size = rect->sizeDelta;
    r = {-size.x * rect->pivot.x, -size.y * rect->pivot.y, size.x, size.y};
  }
  Destroy(copy);
  return r;
}

float Canvas::scaleFactor() const {
  float w = std::log2(static_cast<float>(Screen::width()) / kReferenceWidth);
  float h = std::log2(static_cast<float>(Screen::height()) / kReferenceHeight);
  // Blending logarithms gives a weighted geometric mean: a screen twice the reference width at the
  // reference height, matched at 0.5, scales by 2 to the power 0.5, about 1.41. A match of 0
  // follows the width alone, 1 the height alone.
  return std::exp2(w + (h - w) * mathf::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::size() const {
  float k = scaleFactor();
  return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

Color Graphic::shownColor() const {
  Color c = color;
  for (Transform* t = &transform(); t; t = t->parent()) {
    // Nested groups multiply: two at 0.5 leave a quarter of the graphic's own alpha.
    if (auto* group = t->gameObject().GetComponent<CanvasGroup>()) c.a *= group->alpha;
  }
  return c;
}

void Image::SetFillAmount(float amount) { fillAmount_ = mathf::Clamp01(amount); }

// The result tells whether onClick was invoked; a refused click has no effect.
bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
