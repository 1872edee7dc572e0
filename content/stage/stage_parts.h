#pragma once
// Building blocks of a level stage: terrain, hazards, pads, and the level's UI.

#include <string>

#include "game/level/auto_destroy.h"
#include "game/level/destroy_game_object.h"
#include "platform/engine.h"

namespace content {

// A static box covering the world rectangle [x0, x1] × [y0, y1].
engine::GameObject& BuildBlock(const std::string& name, const std::string& tag, float x0, float y0,
                               float x1, float y1, bool trigger = false);
engine::GameObject& BuildGround(float x0, float y0, float x1, float y1);
engine::GameObject& BuildSpike(int column, int row);
engine::GameObject& BuildSaw(int column, int row);
engine::GameObject& BuildElectric(int column, int row);
engine::GameObject& BuildBouncePad(int column, int row);
// Gives a pad its sound and squash when the runner lands on it: the pad's state machine squashes
// `sprite` for a moment on "jump".
void MakeBouncy(engine::GameObject& pad, engine::SpriteRenderer& sprite);
// Ground on a clock, over cells [x0, x1) × [y0, y1). The clock is left switched off for the
// scene to start: a ledge that fades away `seconds` after it starts, and a gate that switches
// itself off `seconds` after it starts.
game::DestroyGameObject& BuildFadingLedge(int x0, int y0, int x1, int y1, float seconds);
game::AutoDestroy& BuildGate(int x0, int y0, int x1, int y1, float seconds);
// The trigger under the stage that catches a fall.
engine::GameObject& BuildFallZone(float x0, float x1, float y);
// The main camera framing the world rectangle [x0, x1] × [y0, y1] on a portrait screen.
engine::GameObject& BuildCamera(float x0, float y0, float x1, float y1);

// The rescue-time label ("time") on a UI layer of its own, under the level's title.
engine::GameObject& BuildRescueTimeLabel();

// The level controller on its UI layer, with its buttons named after its fields, and the pause
// screen.
engine::GameObject& BuildLevelUi();

}  // namespace content
