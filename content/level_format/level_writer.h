#pragma once
// A level written back as a level file: the header keys it uses, in the order the format's
// README lists them, then `grid:` and the grid. What a comment said is not part of a level, so
// none is written. Reading the text back gives the same level: ParseLevel(WriteLevel(level))
// holds the same grid, stock, coins, tutorial lines and clocks. The editor writes its drafts
// this way and the share codes decode to it, so a level has one written form.

#include <string>

#include "content/level_format/level_file.h"

namespace content {

// Writes the grid from `rows` and the header from the other fields; the cells found while
// parsing (runner, cat, hazards, portals) are not read. A clock is written only when the grid
// has a block that runs on it, as the reader refuses one that nothing uses.
std::string WriteLevel(const LevelDefinition& level);

}  // namespace content
