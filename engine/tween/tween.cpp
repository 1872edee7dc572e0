/*
 * The calling side of tweens: Tweens' functions pass a target, a property and an end value through
 * StartTween to the TweenRunner, and a Tween is the handle to the result. The handle holds just a
 * slot and an id; each of its methods looks the record up anew and does nothing if the runner or
 * the record is gone. Setters return the handle, so a chain can go on even after the tween has
 * ended.
 */
#include "platform/tween.h"

#include <cmath>

#include "engine/tween/tween_property.h"
#include "engine/tween/tween_runner.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {

// Negative, NaN and infinite times all become 0.
float Seconds(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

}  // namespace

// ---- Tween ----

Tween& Tween::SetDelay(float seconds) {
  TweenRunner* runner = TweenRunner::Find();
  TweenRecord* r = runner ? runner->Lookup(slot_, id_) : nullptr;
  // A delay counts only before the start; the other setters also change a running tween.
  if (r && !r->started) r->delay = Seconds(seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  TweenRunner* runner = TweenRunner::Find();
  if (TweenRecord* r = runner ? runner->Lookup(slot_, id_) : nullptr) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenRunner* runner = TweenRunner::Find();
  if (TweenRecord* r = runner ? runner->Lookup(slot_, id_) : nullptr) {
    // Any negative count is stored as -1, and 0 becomes 1: a tween plays at least once.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
  TweenRunner* runner = TweenRunner::Find();
  if (TweenRecord* r = runner ? runner->Lookup(slot_, id_) : nullptr) r->clock = clock;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  TweenRunner* runner = TweenRunner::Find();
  if (TweenRecord* r = runner ? runner->Lookup(slot_, id_) : nullptr) {
    // One callback per tween: a second call replaces the first.
    r->onComplete = std::move(callback);
  }
  return *this;
}

void Tween::Kill(bool complete) {
  TweenRunner* runner = TweenRunner::Find();
  // The runner's Kill takes just the slot, so the id is checked first; otherwise an old handle
  // could end a later tween in the same slot.
  if (runner && runner->Lookup(slot_, id_)) runner->Kill(slot_, complete);
}

bool Tween::IsActive() const {
  TweenRunner* runner = TweenRunner::Find();
  TweenRecord* r = runner ? runner->Lookup(slot_, id_) : nullptr;
  if (!r) return false;
  // A tween whose target has gone is dropped at its next step; it is already over.
  auto target = r->target.lock();
  // Two tests, because a component can still be in memory when its object is already destroyed.
  return target && !target->gameObject().destroyed();
}

// ---- Tweens ----

namespace {

TweenValue Value(Vector3 v) { return {v.x, v.y, v.z}; }
TweenValue Value(Vector2 v) { return {v.x, v.y, 0}; }
TweenValue Value(float v) { return {v, 0, 0}; }

Tween StartTween(Component& target, TweenProperty property, TweenValue to, float duration,
                 RotateMode mode = RotateMode::Shortest) {
  // Checks just the numbers the property uses: one for AnchorPosX, three for Position.
  for (int i = 0; i < PropertyWidth(property); ++i) {
    if (!std::isfinite(to[i])) {
      Debug::LogError("A tween on '" + target.gameObject().name() +
                      "' was given an end value that is not a finite number; it is not started.");
      return {};
    }
  }
  // Unlike a bad end value, a bad duration doesn't stop the tween; it becomes 0.
  return TweenRunner::Attached().Start(target, property, to, Seconds(duration), mode);
}

}  // namespace

// Here and below, the parameter type guarantees the target fits the property, which the unchecked
// casts in ReadProperty and WriteProperty depend on.
Tween Tweens::Move(Transform& target, Vector3 to, float duration) {
  return StartTween(target, TweenProperty::Position, Value(to), duration);
}

Tween Tweens::LocalMove(Transform& target, Vector3 to, float duration) {
  return StartTween(target, TweenProperty::LocalPosition, Value(to), duration);
}

Tween Tweens::AnchorPos(RectTransform& target, Vector2 to, float duration) {
  return StartTween(target, TweenProperty::AnchorPos, Value(to), duration);
}

Tween Tweens::AnchorPosX(RectTransform& target, float to, float duration) {
  return StartTween(target, TweenProperty::AnchorPosX, Value(to), duration);
}

Tween Tweens::AnchorPosY(RectTransform& target, float to, float duration) {
  return StartTween(target, TweenProperty::AnchorPosY, Value(to), duration);
}

Tween Tweens::AnchorPos3D(RectTransform& target, Vector3 to, float duration) {
  return StartTween(target, TweenProperty::AnchorPos3D, Value(to), duration);
}

Tween Tweens::LocalScale(Transform& target, Vector3 to, float duration) {
  return StartTween(target, TweenProperty::LocalScale, Value(to), duration);
}

Tween Tweens::LocalScale(Transform& target, float to, float duration) {
  // One factor for all three axes: 1.5 becomes (1.5, 1.5, 1.5).
  return LocalScale(target, Vector3(to, to, to), duration);
}

// An end value outside 0 to 1 is accepted here; WriteProperty clamps what is shown.
Tween Tweens::Fade(CanvasGroup& target, float to, float duration) {
  return StartTween(target, TweenProperty::CanvasGroupAlpha, Value(to), duration);
}

Tween Tweens::Fade(Graphic& target, float to, float duration) {
  return StartTween(target, TweenProperty::GraphicAlpha, Value(to), duration);
}

// The mode takes effect in PathEnd, which either takes the angles literally or turns the shorter
// way.
Tween Tweens::Rotate(Transform& target, Vector3 to, float duration, RotateMode mode) {
  return StartTween(target, TweenProperty::Rotation, Value(to), duration, mode);
}

Tween Tweens::LocalRotate(Transform& target, Vector3 to, float duration, RotateMode mode) {
  return StartTween(target, TweenProperty::LocalRotation, Value(to), duration, mode);
}

int Tweens::Kill(const Component& target, bool complete) {
  TweenRunner* runner = TweenRunner::Find();
  // Without a runner there is nothing to end, so the count is 0.
  return runner ? runner->KillTarget(target, complete) : 0;
}

int Tweens::ActiveCount() {
  TweenRunner* runner = TweenRunner::Find();
  return runner ? runner->activeCount() : 0;
}

}  // namespace engine
