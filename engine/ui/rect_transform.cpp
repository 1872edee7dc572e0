#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {

Canvas* CanvasOf(const Transform& t) { return t.gameObject().GetComponentInParent<Canvas>(); }

// Scales r about the pivot point p by s.
Rect ScaleAbout(Rect r, Vector2 p, Vector3 s) {
  Vector2 lo{p.x + (r.x - p.x) * s.x, p.y + (r.y - p.y) * s.y};
  Vector2 hi{p.x + (r.x + r.width - p.x) * s.x, p.y + (r.y + r.height - p.y) * s.y};
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
          std::fabs(hi.y - lo.y)};
}

}  // namespace

Rect RectTransform::canvasRect() const {
  auto* parentRect = dynamic_cast<RectTransform*>(parent());
  if (!parentRect || gameObject().GetComponent<Canvas>()) {
    // A canvas's own rectangle, and that of anything not under one, is the whole canvas.
    Canvas* canvas = CanvasOf(*this);
    Vector2 size = canvas ? canvas->size() : Vector2{kReferenceWidth, kReferenceHeight};
    return {0, 0, size.x, size.y};
  }
  Rect p = parentRect->canvasRect();
  Vector2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vector2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  Vector2 size = aMax - aMin + sizeDelta;
  Vector2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                  aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
  Rect r = canvasRect();
  // Each element's local scale works about its own pivot, from this one outwards.
  for (const Transform* t = this; t; t = t->parent()) {
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!rt) break;
    Rect own = rt->canvasRect();
    Vector2 pivotAt{own.x + own.width * rt->pivot.x, own.y + own.height * rt->pivot.y};
    r = ScaleAbout(r, pivotAt, rt->localScale());
    if (rt->gameObject().GetComponent<Canvas>()) break;
  }
  Canvas* canvas = CanvasOf(*this);
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

float Canvas::scaleFactor() const {
  float w = std::log2(static_cast<float>(Screen::width()) / kReferenceWidth);
  float h = std::log2(static_cast<float>(Screen::height()) / kReferenceHeight);
  return std::exp2(w + (h - w) * mathf::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::size() const {
  float k = scaleFactor();
  return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

Color Graphic::shownColor() const {
  Color c = color;
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (auto* group = t->gameObject().GetComponent<CanvasGroup>()) c.a *= group->alpha;
  }
  return c;
}

void Image::SetFillAmount(float amount) { fillAmount_ = mathf::Clamp01(amount); }

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
