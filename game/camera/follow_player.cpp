/*
 * Snaps to the player each frame without smoothing: a player at (3, 1) puts this object at (-2,
 * 3).
 */
#include "game/camera/follow_player.h"

namespace game {

using namespace engine;

void FollowPlayer::Update() {
  Vector3 target = player->position();
  transform().SetPosition({target.x + kOffset.x, target.y + kOffset.y, transform().position().z});
}

}  // namespace game
