#pragma once
// The three placeable tiles, registered as object templates, and the element buttons that make
// them.

#include <array>

#include "game/level/hint_controller.h"
#include "platform/engine.h"

namespace content {

struct ElementStock {
  int box = 0;
  int steel = 0;
  int bounce = 0;
  bool operator==(const ElementStock&) const = default;
};

void RegisterTileTemplates(engine::Engine& engine);
// The element canvas ("cvElement") with one button per tile kind, in a row at the bottom, and
// beside it the record of the tiles at Play that a death puts back.
engine::GameObject& BuildElementCanvas(const ElementStock& stock);
// How each kind shows as the hint's ghost, by element id − 1: its own look and colour.
std::array<game::HintController::GhostLook, 3> TileGhostLooks();
// The level grid ("Grid"): one-unit cells, cell (0, 0) at the world origin.
engine::GameObject& BuildGrid();

}  // namespace content
