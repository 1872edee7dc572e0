#pragma once
// The size of the screen the game is shown on, in pixels.

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace engine
