#pragma once
// What the tests that read the picture look for in it.

#include "platform/engine.h"

namespace testsupport {

// The runner's orange shirt as the renderer paints it, under any light the stages use.
inline bool IsShirtOrange(engine::Color c) {
  return c.r > 0.8f && c.g > 0.4f && c.g < 0.7f && c.b < 0.35f;
}

}  // namespace testsupport
