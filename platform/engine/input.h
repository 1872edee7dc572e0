#pragma once
// The primary pointer: mouse and touch as one. Screen coordinates are pixels with the origin at
// the bottom left.

#include "platform/engine/math.h"
#include "platform/engine/screen.h"

namespace engine {

class Input {
 public:
  static Vector3 mousePosition();
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // went down in this frame
  static bool GetMouseButtonUp(int button);    // went up in this frame
};

}  // namespace engine
