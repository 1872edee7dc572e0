#include "game/menus/fit_in_parent.h"

#include <algorithm>

#include "game/ui_motion/rect_of.h"

namespace game {

using namespace engine;

void FitInParent::Awake() { Fit(); }

void FitInParent::LateUpdate() { Fit(); }

void FitInParent::Fit() {
  RectTransform& own = RectOf(gameObject());
  auto* parent = dynamic_cast<RectTransform*>(own.parent());
  if (!parent) return;
  const Rect room = parent->rect();
  const Rect size = own.rect();
  if (size.width <= 0 || size.height <= 0) return;
  const float scale = std::clamp(
      std::min((room.width - 2 * margin) / size.width, (room.height - 2 * margin) / size.height),
      0.0f, 1.0f);
  // Set only on a change, so a frame in which nothing moved stays a frame that changes nothing.
  if (own.localScale() != Vector3(scale, scale, 1)) own.SetLocalScale({scale, scale, 1});
}

}  // namespace game
