#pragma once
// The two scripted runners and the "Demo" scene that shows them: one runs by itself along the
// lower lane into a wall, the other walks the upper lane to a post, where it stops and the cat
// goes away.

#include "game/level/player_ai_controller.h"
#include "game/level/player_controller.h"
#include "platform/engine.h"

namespace content {

inline constexpr const char* kDemoSceneName = "Demo";

// The runner that runs from its first frame, its feet at `feet`, facing right.
game::PlayerController& BuildScriptedRunner(engine::Vector2 feet);
// The runner that walks while its isMoving is set, with the runner animation it drives (a
// PlayerAnimController switched off, so that only the scripted runner moves it).
game::PlayerAIController& BuildAiRunner(engine::Vector2 feet, bool moving);
// A flat "Bounce" trigger zone over [x0, x1] standing on y, low enough for the runners' rays to
// pass above it.
engine::GameObject& BuildBounceZone(float x0, float x1, float y);

void BuildScriptedRunnersDemo();

}  // namespace content
