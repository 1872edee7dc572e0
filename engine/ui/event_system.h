#pragma once
// The UI events module: the UI's hold on the pointer, from a press on a UI element to its
// release, and the clicks of buttons.

#include <memory>

#include "engine/core/module.h"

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

  std::weak_ptr<Component> pressedButton_;
  bool overUi_ = false;
  bool pressStartedOnUi_ = false;
};

}  // namespace engine
