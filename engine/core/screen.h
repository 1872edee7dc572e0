#pragma once
// The screen module: the size of the screen the game is shown on.

#include "engine/core/module.h"

namespace engine {

class ScreenModule : public Module {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // Sizes below one pixel would divide by zero in every screen-to-world conversion.
  void SetSize(int width, int height);

 private:
  // The reference resolution until the window or a driver says otherwise.
  int width_ = 1080;
  int height_ = 1920;
};

}  // namespace engine
