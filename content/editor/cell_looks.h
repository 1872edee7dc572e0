#pragma once
// How a grid symbol shows in the editor: the stage's own look and colour for each piece (the
// turf, the spikes, the saw, …), and for the runner, the cat and the portals a coloured cell with
// their symbol on it (a portal's pair shows by its ring's shape and colour), so that the editor's
// grid reads as the level will.

#include <string>
#include <string_view>

#include "platform/engine.h"

namespace content::editor {

struct CellLook {
  std::string_view look;  // a registered look, or empty for a plain cell
  engine::Color color;
  std::string glyph;  // drawn over the cell: ">" for the runner, "@" for the cat
};

CellLook LookOf(char symbol);

}  // namespace content::editor
