#pragma once
// Everything the game's content registers with the engine: layers, object templates, the
// scenes in build order, and where the catalogues are read from.

#include "platform/engine/runtime.h"

namespace content {

void RegisterGameContent(engine::Engine& engine);

}  // namespace content
