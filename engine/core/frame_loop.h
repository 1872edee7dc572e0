#pragma once
// The order of a frame. Modules add hooks to phases (see engine/core/module.h); RunFrame runs the
// phases in the order below, and each phase's hooks in the order they were added.
//
//   Clock          the frame's time is taken (frame count, scaled and unscaled frame time)
//   SceneChange    a load asked for during the last frame replaces the scene; nothing is running
//   Input          pointer events of the frame are applied; the UI takes its press
//   FixedSteps     the time module runs FixedStep once per fixed step the frame owes
//   FixedStep      (inside FixedSteps) pending starts, FixedUpdate, the physics step, contacts
//   PointerOver    OnMouseOver for the object under the pointer
//   Starts         components woken since the last pass start
//   UiEvents       presses and clicks of UI buttons
//   Update         Update
//   Sequences      delayed calls, then timed sequences whose waits are over
//   Tweens         tweens
//   LateUpdate     LateUpdate
//   VirtualCamera  the virtual camera drives the main camera
//   Render         the window paints
//   EndOfFrame     sequences waiting for the end of the frame
//   Destruction    objects and components destroyed during the frame go
//   AsyncLoads     asynchronous scene loads advance

#include <array>
#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

enum class Phase {
  Clock,
  SceneChange,
  Input,
  FixedSteps,
  FixedStep,
  PointerOver,
  Starts,
  UiEvents,
  Update,
  Sequences,
  Tweens,
  LateUpdate,
  VirtualCamera,
  Render,
  EndOfFrame,
  Destruction,
  AsyncLoads,
};

class FrameLoop {
 public:
  void Add(Phase phase, std::function<void()> hook);
  // Runs one frame that lasted the given real seconds: every phase but FixedStep, in order.
  void RunFrame(float realDeltaSeconds);
  // Runs the hooks of one phase; the time module runs FixedStep this way once per step.
  void Run(Phase phase);

  // While a frame runs: its real length as given to RunFrame.
  float realDeltaSeconds() const { return realDeltaSeconds_; }
  // Whether a frame is running (a scene load asked for now waits for the next frame's start).
  bool inFrame() const { return inFrame_; }

 private:
  static constexpr size_t kPhaseCount = static_cast<size_t>(Phase::AsyncLoads) + 1;
  // A deque, so a hook added while its phase runs never moves the one that is running.
  std::array<std::deque<std::function<void()>>, kPhaseCount> hooks_;
  float realDeltaSeconds_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
