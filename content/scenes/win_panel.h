#pragma once
// The win panel every level carries: shut (at zero scale) until the runner's win sequence grows
// it, then the level's title, the coins won counting up, fireworks, and the ways on.

#include "platform/engine.h"

namespace content {

// The canvas "CanvasWin" with the panel "pnlWin" and its WinController; the buttons and labels
// are named after the controller's fields.
engine::GameObject& BuildWinPanel();

}  // namespace content
