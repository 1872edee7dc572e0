/*
 * Merges mouse and touch into one pointer and converts both to screen pixels with the origin at
 * the bottom left. Whichever device presses first owns the pointer until it lifts; meanwhile the
 * router answers the other's events with nullopt.
 */
#include "engine/backends/sdl/pointer_router.h"

#include <algorithm>

namespace engine {

Vector2 WindowPointToScreen(Vector2 point, PixelSize window, PixelSize drawable) {
  float sx = static_cast<float>(drawable.width) / static_cast<float>(std::max(1, window.width));
  float sy = static_cast<float>(drawable.height) / static_cast<float>(std::max(1, window.height));
  // Window 400x800, drawable 800x1600: the point (100, 200) scales to (200, 400) and flips to
  // (200, 1200).
  return {point.x * sx, static_cast<float>(drawable.height) - point.y * sy};
}

Vector2 FingerToScreen(Vector2 normalized, PixelSize drawable) {
  return {normalized.x * static_cast<float>(drawable.width),
          (1.0f - normalized.y) * static_cast<float>(drawable.height)};
}

std::optional<PointerAction> PointerRouter::MouseButton(bool down, Vector2 screen) {
  if (finger_ || down == mouseHeld_) return std::nullopt;
  mouseHeld_ = down;
  return PointerAction{down ? PointerAction::Kind::Down : PointerAction::Kind::Up, screen};
}

std::optional<PointerAction> PointerRouter::MouseMotion(Vector2 screen) {
  if (finger_) return std::nullopt;
  return PointerAction{PointerAction::Kind::Move, screen};
}

std::optional<PointerAction> PointerRouter::Finger(PointerAction::Kind kind, int64_t finger,
                                                   Vector2 screen) {
  if (mouseHeld_) return std::nullopt;
  if (kind == PointerAction::Kind::Down) {
    if (finger_) return std::nullopt;
    finger_ = finger;
  } else if (finger_ != finger) {
    // With no finger down the empty finger_ equals no id, so a stray move or lift ends here too.
    return std::nullopt;
  } else if (kind == PointerAction::Kind::Up) {
    finger_.reset();
  }
  return PointerAction{kind, screen};
}

}  // namespace engine
