#include "engine/tween/tween_runner.h"

#include <cmath>
#include <exception>
#include <random>
#include <string>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/tween/tween_property.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/time.h"

namespace engine {

namespace {

// Frame times are summed in double from floats; without a little slack, a tween of 0.3 s at
// 0.1 s a frame would end one frame late.
constexpr double kClockTolerance = 1e-6;

// A 32-bit random start leaves 2^32 tweens to each engine before its ids could meet another's.
uint64_t FirstId() { return (uint64_t{std::random_device{}()} << 32) | 1; }

TweenValue Mix(const TweenValue& a, const TweenValue& b, float t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// Where a tween stands after `plays` whole plays and a share of the next. A yoyo's backward
// plays run the forward play's time backwards, so they mirror its motion frame for frame.
TweenValue ValueAt(const TweenRecord& r, double plays, float share) {
  switch (r.loopType) {
    case LoopType::Restart:
      return Mix(r.from, r.path, EaseValue(r.ease, share));
    case LoopType::Yoyo:
      return Mix(r.from, r.path, EaseValue(r.ease, std::fmod(plays, 2.0) == 0 ? share : 1 - share));
    case LoopType::Incremental:
      return Mix(r.from, r.path, static_cast<float>(plays) + EaseValue(r.ease, share));
  }
  return r.from;
}

// Where a play ends: written exactly, not through the ease, so a finished tween sits on the
// caller's own end value.
TweenValue EndOfPlay(const TweenRecord& r, double play) {
  switch (r.loopType) {
    case LoopType::Restart:
      return r.to;
    case LoopType::Yoyo:
      return std::fmod(play, 2.0) == 0 ? r.to : r.from;
    case LoopType::Incremental:
      return play == 0 ? r.to : Mix(r.from, r.path, static_cast<float>(play + 1));
  }
  return r.to;
}

}  // namespace

TweenRunner::TweenRunner(FrameLoop& frame) : nextId_(FirstId()) {
  frame.Add(Phase::Tweens, [this] { Step(); });
}

TweenRunner& TweenRunner::Attached() { return ModuleOf<TweenRunner>(); }

TweenRunner* TweenRunner::Find() { return FindModule<TweenRunner>(); }

Tween TweenRunner::Start(Component& target, TweenProperty property, TweenValue to, float duration,
                         RotateMode mode) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenRecord& r = slots_[slot];
  r = TweenRecord{};
  r.id = nextId_++;
  r.target = target.weak_from_this();
  r.targetKey = &target;
  r.property = property;
  r.to = to;
  r.path = to;
  r.duration = duration;
  r.rotateMode = mode;
  r.createdFrame = Time::frameCount();
  ++live_;
  return Tween(slot, r.id);
}

TweenRecord* TweenRunner::Lookup(uint32_t slot, uint64_t id) {
  if (id == 0 || slot >= slots_.size() || slots_[slot].id != id) return nullptr;
  return &slots_[slot];
}

std::function<void()> TweenRunner::Free(uint32_t slot) {
  TweenRecord& r = slots_[slot];
  std::function<void()> callback = std::move(r.onComplete);
  r = TweenRecord{};
  freeSlots_.push_back(slot);
  --live_;
  return callback;
}

void TweenRunner::RunCallback(const std::function<void()>& callback) {
  if (!callback) return;
  // One tween's failing callback must not stop the others of the frame.
  try {
    callback();
  } catch (const std::exception& e) {
    Debug::LogError(std::string(e.what()) + " (in a tween's completion callback)");
  } catch (...) {
    Debug::LogError("unknown error (in a tween's completion callback)");
  }
}

void TweenRunner::Kill(uint32_t slot, bool complete) {
  TweenRecord& r = slots_[slot];
  std::shared_ptr<Component> target = r.target.lock();
  bool reachable = target && !target->gameObject().destroyed();
  if (!complete || !reachable) {
    Free(slot);
    return;
  }
  if (!r.started) {
    r.from = ReadProperty(r.property, *target);
    r.path = PathEnd(r);
  }
  double lastPlay = r.loops > 0      ? r.loops - 1
                    : r.duration > 0 ? std::floor(r.elapsed / r.duration)
                                     : 0;
  WriteProperty(r.property, *target, EndOfPlay(r, lastPlay));
  RunCallback(Free(slot));
}

int TweenRunner::KillTarget(const Component& target, bool complete) {
  // Listed first: a completion callback may start new tweens of the same target, which live on.
  std::vector<std::pair<uint32_t, uint64_t>> doomed;
  for (uint32_t slot = 0; slot < slots_.size(); ++slot) {
    // The key alone could match a later component at a dead target's address.
    if (slots_[slot].id != 0 && slots_[slot].targetKey == &target &&
        !slots_[slot].target.expired()) {
      doomed.emplace_back(slot, slots_[slot].id);
    }
  }
  int killed = 0;
  for (auto [slot, id] : doomed) {
    if (!Lookup(slot, id)) continue;  // an earlier callback killed it
    Kill(slot, complete);
    ++killed;
  }
  return killed;
}

void TweenRunner::Step() {
  // Most frames of most scenes move nothing by tween: they cost no more than this look.
  if (live_ == 0) return;
  const float gameDelta = Time::deltaTime();
  const float realDelta = Time::unscaledDeltaTime();
  const uint64_t frame = Time::frameCount();
  // Callbacks may start tweens (growing slots_) or kill them, so every pass re-reads the slot by
  // index and holds no reference across a callback.
  for (uint32_t slot = 0; slot < slots_.size(); ++slot) {
    TweenRecord& r = slots_[slot];
    if (r.id == 0 || r.createdFrame == frame) continue;
    switch (Advance(r, gameDelta, realDelta)) {
      case Outcome::Running:
        break;
      case Outcome::Dropped:
        Free(slot);
        break;
      case Outcome::Completed:
        RunCallback(Free(slot));
        break;
    }
  }
}

TweenRunner::Outcome TweenRunner::Advance(TweenRecord& r, float gameDelta, float realDelta) {
  std::shared_ptr<Component> target = r.target.lock();
  if (!target || target->gameObject().destroyed()) return Outcome::Dropped;
  double delta = r.clock == TweenClock::GameTime ? gameDelta : realDelta;
  if (!r.started) {
    r.delayElapsed += delta;
    if (r.delayElapsed + kClockTolerance < r.delay) return Outcome::Running;
    delta = std::max(0.0, r.delayElapsed - r.delay);
    r.started = true;
    r.from = ReadProperty(r.property, *target);
    r.path = PathEnd(r);
  }
  r.elapsed += delta;
  if (r.loops > 0 && r.elapsed + kClockTolerance >= static_cast<double>(r.loops) * r.duration) {
    WriteProperty(r.property, *target, EndOfPlay(r, r.loops - 1));
    return Outcome::Completed;
  }
  if (r.duration <= 0) {
    // An endless tween of no length has nowhere to go but its end.
    WriteProperty(r.property, *target, EndOfPlay(r, 0));
    return Outcome::Running;
  }
  double plays = std::floor(r.elapsed / r.duration);
  auto share = static_cast<float>(r.elapsed / r.duration - plays);
  WriteProperty(r.property, *target, KeptOnItsSide(r, ValueAt(r, plays, share)));
  return Outcome::Running;
}

}  // namespace engine
