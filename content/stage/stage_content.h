#pragma once
// What every level stage needs registered before it is built, in the game and in the level
// checker alike: the ground layer's name, where the catalogues are read from, the tile templates
// and the camera rig.

#include "platform/engine/runtime.h"

namespace content {

void RegisterStageContent(engine::Engine& engine);

}  // namespace content
