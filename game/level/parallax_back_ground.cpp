/*
 * Moves the strip before testing its world x, so it wraps in the same frame it reaches endX.
 */
#include "game/level/parallax_back_ground.h"

namespace game {

using namespace engine;

void ParallaxBackGround::Update() {
  transform().Translate(-Vector3::right() * speed * Time::deltaTime(), Space::Self);
  Vector3 p = transform().position();
  // Any overshoot past endX is dropped, and z becomes 0.
  if (p.x <= endX) transform().SetPosition({startX, p.y, 0});
}

}  // namespace game
