#pragma once
// The three placeable tiles, registered as object templates, and the element buttons that make
// them.

#include "platform/engine.h"

namespace content {

struct ElementStock {
  int box = 0;
  int steel = 0;
  int bounce = 0;
};

void RegisterTileTemplates(engine::Engine& engine);
// The element canvas ("cvElement") with one button per tile kind, in a row at the bottom, and
// beside it the record of the tiles at Play that a death puts back.
engine::GameObject& BuildElementCanvas(const ElementStock& stock);
// The level grid ("Grid"): one-unit cells, cell (0, 0) at the world origin.
engine::GameObject& BuildGrid();

}  // namespace content
