#pragma once
// The landscape behind a stage: pale hills rising from below it and clouds drifting across the
// sky above, two layers of each, all behind everything the stage holds and without colliders.
// Calm on purpose: the clouds move slowly, the hills not at all.

#include "platform/engine.h"

namespace content {

// Sorting orders of the scenery: below the stage's own backdrop (0) and everything on it.
namespace scenery_order {
constexpr int kFarClouds = -40;
constexpr int kNearClouds = -38;
constexpr int kFarHills = -35;
constexpr int kNearHills = -30;
}  // namespace scenery_order

// Scenery for a stage covering the world rectangle [stageMin, stageMax], wide and deep enough for
// any screen shape the stage is framed on.
engine::GameObject& BuildScenery(engine::Vector2 stageMin, engine::Vector2 stageMax);

}  // namespace content
