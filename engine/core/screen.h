#pragma once
// The screen module: the size of the screen the game is shown on and its safe area.

#include <optional>

#include "engine/core/module.h"
#include "platform/engine/ui.h"

namespace engine {

class ScreenModule : public Module {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // Sizes below one pixel would divide by zero in every screen-to-world conversion.
  void SetSize(int width, int height);

  // The override cut to the screen, or the whole screen.
  Rect safeArea() const;
  void SetSafeAreaOverride(std::optional<Rect> area) { safeAreaOverride_ = area; }

 private:
  // The reference resolution until the window or a driver says otherwise.
  int width_ = 1080;
  int height_ = 1920;
  std::optional<Rect> safeAreaOverride_;
};

}  // namespace engine
