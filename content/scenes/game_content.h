#pragma once
// Everything the game's content registers with the engine: layers, object templates and the
// scenes in build order.

#include "platform/engine/runtime.h"

namespace content {

void RegisterGameContent(engine::Engine& engine);

}  // namespace content
