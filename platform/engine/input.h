#pragma once
// The primary pointer: mouse and touch as one. Screen coordinates are pixels with the origin at
// the bottom left. And the back button: a phone's back key, Escape on the desktop.

#include "platform/engine/math.h"
#include "platform/engine/screen.h"

namespace engine {

class Input {
 public:
  static Vector3 mousePosition();
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // went down in this frame
  static bool GetMouseButtonUp(int button);    // went up in this frame
  // The player asked to go back one screen in this frame. Every component that asks in this
  // frame hears it; the game's screens are built so that one of them answers.
  static bool GetBackButtonDown();
};

}  // namespace engine
