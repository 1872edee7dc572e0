#pragma once
// Mouse and touch as one primary pointer. The window backend feeds it what SDL reports; it says
// what the engine should hear. Free of SDL so its rules can be tested without a display.

#include <cstdint>
#include <optional>

#include "platform/engine/math.h"

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct PointerAction {
  enum class Kind { Down, Move, Up };
  Kind kind;
  Vector2 screen;  // engine screen pixels, origin bottom left
  bool operator==(const PointerAction&) const = default;
};

// A mouse position in window points (origin top left) to engine screen pixels. On high-density
// displays the drawable has more pixels than the window has points.
Vector2 WindowPointToScreen(Vector2 point, PixelSize window, PixelSize drawable);
// A finger position, 0–1 across the window (origin top left), to engine screen pixels.
Vector2 FingerToScreen(Vector2 normalized, PixelSize drawable);

class PointerRouter {
 public:
  // The left mouse button; other buttons are not the pointer.
  std::optional<PointerAction> MouseButton(bool down, Vector2 screen);
  std::optional<PointerAction> MouseMotion(Vector2 screen);
  // The first finger down is the pointer until it lifts; other fingers are ignored meanwhile.
  std::optional<PointerAction> Finger(PointerAction::Kind kind, int64_t finger, Vector2 screen);

  bool held() const { return mouseHeld_ || finger_.has_value(); }

 private:
  bool mouseHeld_ = false;
  std::optional<int64_t> finger_;
};

}  // namespace engine
