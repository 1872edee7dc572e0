#pragma once
// Tweens: one property of a scene object carried from its value at the start to an end value over
// a duration, shaped by an ease.
//
//   Tweens::LocalScale(panel.transform(), Vector3::one(), 0.3f)
//       .SetEase(Ease::Linear)
//       .SetClock(TweenClock::RealTime);
//   Tweens::AnchorPosY(rect, 120, 0.5f).SetDelay(0.2f).SetLoops(-1, LoopType::Yoyo);
//   Tweens::Fade(group, 0, 1).OnComplete([self = ref()] { ... });
//
// Defaults, for every tween until its setters say otherwise:
//   ease    Ease::OutQuad  (fast at first, settling gently into the end value)
//   clock   TweenClock::GameTime  (stands still while the time scale is 0)
//   delay   0, loops 1 (one play), loop kind LoopType::Restart, no completion callback.
//
// Timing. The engine advances tweens once per frame, after Update and the timed sequences and
// before LateUpdate. A tween first advances in the frame after the one it was created in, so
// set its options in the same frame you create it. The frame's time is spent on the delay first
// (once, not before every loop), and what is left of it on the tween itself. The start value is
// read from the target when the delay is over, not when the tween is created. A tween with
// duration d, no delay, created in frame N and driven with frame time dt, lands exactly on its
// end value in frame N + d / dt, and its completion callback runs in that same frame.
//
// Lifetime. A tween holds its target by a weak handle: once the target's object is destroyed
// (or is waiting for the end of the frame to be destroyed), the tween is dropped without its
// completion callback. An inactive target keeps tweening: deactivating an object does not pause
// or end its tweens. Scene loads therefore end the tweens of the scene's objects, and keep those
// of objects that survive the load.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

class Component;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class TweenRunner;

// The standard eases. Each maps t in [0, 1] to the share of the way covered: exactly 0 at t = 0
// and exactly 1 at t = 1; Back and Elastic overshoot in between.
// clang-format off
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease's value at t, with t clamped to [0, 1].
float EaseValue(Ease ease, float t);
// The ease's name as content writes it ("OutQuad", "InOutBack"), and back. Unknown names give
// nothing, so a loader can say which name it met.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

enum class LoopType : uint8_t {
  Restart,      // every play runs from the start value to the end value
  Yoyo,         // plays alternate: start to end, then end back to start, …
  Incremental,  // every play goes on from where the last ended, by the same change
};

enum class TweenClock : uint8_t {
  GameTime,  // the scaled frame time: paused at time scale 0
  RealTime,  // the unscaled frame time: goes on whatever the time scale
};

enum class RotateMode : uint8_t {
  Shortest,  // each Euler angle turns the shorter way round (never more than 180 degrees)
  Literal,   // the Euler angles run from start to end as written: 0 to 360 is one full turn
};

// A handle to a running tween. Handles are cheap to copy; once the tween has completed or been
// killed (or its target is gone), every setter does nothing and IsActive() is false.
class Tween {
 public:
  Tween() = default;

  // Seconds to wait before the first play. Only a tween whose delay has not ended takes it.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // loops: the number of plays; -1 (or any negative) plays for ever and never completes; 0
  // counts as 1, a tween always plays at least once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetClock(TweenClock clock);
  // Called once, in the frame the last play ends, or by Kill(true); never when the tween is
  // killed without completing or dropped because its target is gone. A callback that throws is
  // logged, and the other tweens of the frame go on.
  Tween& OnComplete(std::function<void()> callback);

  // Ends the tween where it is. With complete, it first jumps to where its last play ends (an
  // endless tween: where its current play ends) and runs its completion callback.
  void Kill(bool complete = false);
  bool IsActive() const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenRunner;
  Tween(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
  uint32_t slot_ = 0;
  uint64_t id_ = 0;  // 0: the empty handle; ids are never reused
};

// Starts tweens. Each call starts one tween, to the given end value over duration seconds, with
// the defaults above. A negative duration or delay, or one that is not a finite number, counts
// as 0. An end value that is not finite is refused with a log line: the call returns an empty
// handle. Alphas stay within [0, 1] even where an ease overshoots, and a scale stays on the side
// of zero its start and end lie on (an overshoot towards zero stops at zero; a flip from 1 to -1
// still passes through it).
class Tweens {
 public:
  static Tween Move(Transform& target, Vector3 to, float duration);       // world position
  static Tween LocalMove(Transform& target, Vector3 to, float duration);  // position in parent
  // A UI element's anchored position, or one of its axes alone (the other is left as it is).
  static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
  static Tween AnchorPosX(RectTransform& target, float to, float duration);
  static Tween AnchorPosY(RectTransform& target, float to, float duration);
  // The anchored position with the element's depth: x and y as AnchorPos, z its local z.
  static Tween AnchorPos3D(RectTransform& target, Vector3 to, float duration);
  static Tween LocalScale(Transform& target, Vector3 to, float duration);
  static Tween LocalScale(Transform& target, float to, float duration);  // all three axes
  static Tween Fade(CanvasGroup& target, float to, float duration);      // the group's alpha
  static Tween Fade(Graphic& target, float to, float duration);          // the colour's alpha
  // Euler angles in degrees: world rotation, or rotation in parent.
  static Tween Rotate(Transform& target, Vector3 to, float duration,
                      RotateMode mode = RotateMode::Shortest);
  static Tween LocalRotate(Transform& target, Vector3 to, float duration,
                           RotateMode mode = RotateMode::Shortest);

  // Kills every tween of this target (complete as in Tween::Kill); returns how many.
  static int Kill(const Component& target, bool complete = false);
  // Tweens started and not yet completed, killed or dropped.
  static int ActiveCount();
};

}  // namespace engine
