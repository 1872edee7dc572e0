#pragma once
// The lose panel every level carries, hidden: no sequence of the game opens it (a death reloads
// the level by itself), so it is there for the scene's own wiring to show.

#include "platform/engine.h"

namespace content {

// The canvas "CanvasLose" with the inactive panel "pnlLose" and its LoseController; the buttons
// are named after the controller's fields. Its coin multiplier ("btnRewardCoinsLose") is of the
// lose kind and pays nothing.
engine::GameObject& BuildLosePanel();

}  // namespace content
