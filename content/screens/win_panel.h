#pragma once
// The win panel every level carries: shut (at zero scale) until the runner's win sequence grows
// it, then the level's title, the coins won counting up, fireworks, the coin multiplier
// ("btnRewardCoinsWin") and the ways on.

#include <vector>

#include "game/results/win_controller.h"
#include "platform/engine.h"

namespace content {

// The canvas "CanvasWin" with the panel "pnlWin" and its WinController, which it returns for
// the level to set its amounts; the buttons and labels are named after the controller's fields.
game::WinController& BuildWinPanel();

// Fireworks over the stage around `centre`, shut until the win switches them on.
std::vector<engine::Ref<engine::GameObject>> BuildStageFireworks(engine::Vector2 centre);

}  // namespace content
