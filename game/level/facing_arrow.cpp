#include "game/level/facing_arrow.h"

namespace game {

using namespace engine;

namespace {
// The arrow's shape points up: a quarter turn either way lays it along the ground.
constexpr float kTurnToRight = -90;
constexpr float kTurnToLeft = 90;
}  // namespace

// Placed before the first picture, not a frame late.
void FacingArrow::Start() { Follow(); }

void FacingArrow::LateUpdate() { Follow(); }

void FacingArrow::Follow() {
  // Once the runner walks, its way is plain to see; a retry builds the level, and the arrow, anew.
  if (!runner || runner->isMoving) {
    gameObject().SetActive(false);
    return;
  }
  pointsRight_ = runner->moveForward;
  const float side = pointsRight_ ? 1.0f : -1.0f;
  const Vector3 feet = runner->transform().position();
  transform().SetPosition({feet.x + offset.x * side, feet.y + offset.y, feet.z});
  transform().SetEulerAngles({0, 0, pointsRight_ ? kTurnToRight : kTurnToLeft});
}

}  // namespace game
