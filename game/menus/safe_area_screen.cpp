#include "game/menus/safe_area_screen.h"

#include "game/ui_motion/rect_of.h"

namespace game {

using namespace engine;

void SafeAreaScreen::Awake() {
  rectTransform = &RectOf(gameObject());
  Fit();
}

void SafeAreaScreen::LateUpdate() {
  bool turned = Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_;
  if (turned || !(Screen::safeArea() == rectSafeArea)) Fit();
}

void SafeAreaScreen::Fit() {
  rectSafeArea = Screen::safeArea();
  fittedWidth_ = Screen::width();
  fittedHeight_ = Screen::height();
  minAnchor = rectSafeArea.min();
  maxAnchor = rectSafeArea.max();
  auto width = static_cast<float>(Screen::width());
  auto height = static_cast<float>(Screen::height());
  // A window shrunk to nothing has no fraction to take; the element keeps the scene's anchors.
  if (width <= 0 || height <= 0) return;
  minAnchor.x /= width;
  maxAnchor.x /= width;
  minAnchor.y /= height;
  maxAnchor.y /= height;
  rectTransform->SetAnchors(minAnchor, maxAnchor);
}

}  // namespace game
