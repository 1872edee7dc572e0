#pragma once
// The UI events module: the UI's hold on the pointer, from a press on a UI element to its
// release, the clicks of buttons and the drags of drag handlers (platform/engine/ui_drag.h).

#include <memory>

#include "engine/core/module.h"
#include "platform/engine/math.h"

namespace engine {

class FrameLoop;
class Component;
class InputModule;

class UiEventsModule : public Module {
 public:
  explicit UiEventsModule(FrameLoop& frame);
  // Whether the current press (from its frame to its release) landed on a UI element.
  bool overUi() const { return overUi_; }

 private:
  void TakePress(const InputModule& input);
  void DeliverEvents(const InputModule& input);
  void DeliverDrag(const InputModule& input);
  // The drag handler pressed, or nullptr once it is gone or switched off.
  Component* LiveDragTarget() const;

  std::weak_ptr<Component> pressedButton_;
  bool overUi_ = false;
  bool pressStartedOnUi_ = false;
  std::weak_ptr<Component> dragTarget_;
  bool dragging_ = false;
  Vector2 pressPosition_;
  Vector2 lastDragPosition_;
};

}  // namespace engine
