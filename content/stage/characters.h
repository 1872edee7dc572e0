#pragma once
// The runner and the goal character, as every level places them.

#include <memory>

#include "game/level/player_anim_controller.h"
#include "platform/engine.h"
#include "platform/skeleton.h"

namespace content {

// The layer that counts as ground for the runner's ground probe.
constexpr int kGroundLayer = 8;

// Skeleton data is loaded once per run and shared by every level.
std::shared_ptr<const engine::SkeletonData> RunnerSkeleton();
std::shared_ptr<const engine::SkeletonData> CatSkeleton();

// The runner with its feet at `feet`, facing right or left.
game::PlayerAnimController& BuildRunner(engine::Vector2 feet, bool facingRight);
// The goal character standing on `feet`, wearing the selected outfit.
engine::GameObject& BuildCat(engine::Vector2 feet);

}  // namespace content
