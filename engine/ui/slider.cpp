/*
 * Turns pointer presses into slider values and announces changes. Update starts a drag on the
 * press frame, then feeds the pointer through ValueAtScreenPoint into SetValue until release.
 * Drags, range changes and direct calls share SetValue, so clamping and notification happen in one
 * place.
 */
#include "platform/engine/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/module.h"

namespace engine {

namespace {

bool IsWithin(const Transform& inner, const Transform& outer) {
  for (const Transform* t = &inner; t; t = t->parent()) {
    if (t == &outer) return true;
  }
  return false;
}

}  // namespace

float Slider::normalizedValue() const {
  float span = maxValue_ - minValue_;
  return span > 0 ? (value_ - minValue_) / span : 0.0f;
}

void Slider::SetValue(float value) {
  // NaN would pass through the clamp and, being unequal to itself, would notify on every call.
  if (std::isnan(value)) return;
  float clamped = std::clamp(value, minValue_, maxValue_);
  if (clamped == value_) return;
  // Stored before the listeners run, so one that sets the same value again stops at the equality
  // test.
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  minValue_ = std::min(min, max);
  maxValue_ = std::max(min, max);
  // Re-clamps into the new range: 8 under 0..5 becomes 5 and notifies, while 3 stays silent.
  SetValue(value_);
}

float Slider::ValueAtScreenPoint(Vector2 screen) const {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  if (!rect) return value_;
  Rect area = rect->screenRect();
  if (area.width <= 0) return value_;
  // With x 100 and width 200, a pointer at 150 gives t = 0.25, or 2.5 on a 0..10 range.
  float t = std::clamp((screen.x - area.x) / area.width, 0.0f, 1.0f);
  return minValue_ + t * (maxValue_ - minValue_);
}

bool Slider::Accepts() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && !group->interactable) {
      return false;
    }
  }
  return true;
}

void Slider::Update() {
  const auto& input = ModuleOf<InputModule>();
  if (input.wentDown() && Accepts()) {
    // Only the topmost element under the press moves: a panel laid over the slider keeps it.
    Graphic* hit = EventSystem::RaycastUi(input.position());
    dragging_ = hit && IsWithin(hit->transform(), transform());
  }
  if (!dragging_) return;
  if (!Accepts()) {
    dragging_ = false;
    return;
  }
  SetValue(ValueAtScreenPoint(input.position()));
  // Tested after SetValue so the release position still counts.
  if (input.wentUp() || !input.held()) dragging_ = false;
}

void Slider::OnDisable() { dragging_ = false; }

}  // namespace engine
