#pragma once
// The tween module's state: every live tween of the running engine, advanced once a frame from
// the engine's tween phase. The engine owns the module, so a test's next engine starts with no
// tweens.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/module.h"
#include "platform/tween.h"

namespace engine {

enum class TweenProperty : uint8_t {
  Position,
  LocalPosition,
  AnchorPos,
  AnchorPosX,
  AnchorPosY,
  AnchorPos3D,
  LocalScale,
  CanvasGroupAlpha,
  GraphicAlpha,
  Rotation,
  LocalRotation,
};

// Up to three floats: as many as the property has.
using TweenValue = std::array<float, 3>;

struct TweenRecord {
  uint64_t id = 0;  // 0: a free slot
  std::weak_ptr<Component> target;
  const Component* targetKey = nullptr;  // to find a target's tweens without locking each one
  TweenProperty property = TweenProperty::Position;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  TweenClock clock = TweenClock::GameTime;
  RotateMode rotateMode = RotateMode::Shortest;
  bool started = false;  // the delay is over and `from` has been read
  int loops = 1;         // negative: for ever
  uint64_t createdFrame = 0;
  float duration = 0;
  float delay = 0;
  double delayElapsed = 0;
  double elapsed = 0;  // time played since the delay ended
  TweenValue from{};
  TweenValue to{};    // the end value as the caller gave it
  TweenValue path{};  // the end value each play heads for (a rotation's shortest way)
  std::function<void()> onComplete;
};

class FrameLoop;

class TweenRunner : public Module {
 public:
  explicit TweenRunner(FrameLoop& frame);

  // The runner of the running engine; throws outside any engine.
  static TweenRunner& Attached();
  // The runner of the running engine, or nullptr outside any engine.
  static TweenRunner* Find();

  Tween Start(Component& target, TweenProperty property, TweenValue to, float duration,
              RotateMode mode);
  // The live tween in slot with this id, or nullptr.
  TweenRecord* Lookup(uint32_t slot, uint64_t id);

  // Kills the tween in slot (see Tween::Kill).
  void Kill(uint32_t slot, bool complete);
  int KillTarget(const Component& target, bool complete);
  int activeCount() const { return live_; }

  // One frame of every tween: the engine's tween phase.
  void Step();

 private:
  enum class Outcome { Running, Completed, Dropped };
  Outcome Advance(TweenRecord& record, float gameDelta, float realDelta);
  // Frees the slot and hands back the completion callback, so that the callback runs with the
  // slot already free (it may start or kill tweens).
  std::function<void()> Free(uint32_t slot);
  static void RunCallback(const std::function<void()>& callback);

  // Ids start at a random point in each engine, so a handle kept from an earlier engine of the
  // process finds nothing in a later one.
  uint64_t nextId_;
  std::vector<TweenRecord> slots_;
  std::vector<uint32_t> freeSlots_;
  int live_ = 0;
};

}  // namespace engine
