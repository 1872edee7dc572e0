#pragma once
// The input module: pointer events and back presses from the window or a driver, applied once a
// frame.

#include <vector>

#include "engine/core/module.h"
#include "platform/engine/math.h"

namespace engine {

class FrameLoop;

class InputModule : public Module {
 public:
  explicit InputModule(FrameLoop& frame);

  enum class EventKind { Down, Move, Up };
  // Queued until the next frame's input phase.
  void Queue(EventKind kind, Vector2 screen) { events_.push_back({kind, screen}); }
  void QueueBack() { backQueued_ = true; }

  Vector2 position() const { return position_; }
  bool held() const { return held_; }
  bool wentDown() const { return down_; }  // in this frame
  bool wentUp() const { return up_; }      // in this frame
  bool backDown() const { return back_; }  // in this frame
  // A scene loaded between frames must not hear of the last frame's press or release.
  void ForgetFrameEdges() { down_ = up_ = back_ = false; }

 private:
  struct Event {
    EventKind kind;
    Vector2 position;
  };
  void Apply();

  std::vector<Event> events_;
  Vector2 position_;
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
  bool backQueued_ = false;
  bool back_ = false;
};

}  // namespace engine
