#include "tools/levelcheck/reach.h"

#include <cstdlib>
#include <vector>

namespace levelcheck {

using content::Cell;

namespace {

bool Air(const content::LevelDefinition& level, Cell cell) {
  if (cell.row >= level.height) return cell.column >= 0 && cell.column < level.width;  // the sky
  return level.Contains(cell) && level.At(cell) != content::symbol::kGround;
}

// The runner's feet in this cell leave room for its head in the cell above.
bool Standing(const content::LevelDefinition& level, Cell feet) {
  return level.Contains(feet) && Air(level, feet) && Air(level, {feet.column, feet.row + 1});
}

// The body with its feet in `feet` spans two cells and a little more, and leans into the
// columns either side: whatever stands within one cell of that can be touched.
bool Touches(Cell feet, Cell cat) {
  return std::abs(cat.column - feet.column) <= 1 && cat.row >= feet.row - 1 &&
         cat.row <= feet.row + 2;
}

}  // namespace

bool CatCanBeReached(const content::LevelDefinition& level) {
  auto index = [&](Cell cell) { return static_cast<size_t>(cell.row * level.width + cell.column); };
  std::vector<bool> seen(static_cast<size_t>(level.width * level.height), false);
  std::vector<Cell> todo;
  bool skyVisited = false;
  auto visit = [&](Cell cell) {
    if (!Standing(level, cell) || seen[index(cell)]) return;
    seen[index(cell)] = true;
    todo.push_back(cell);
  };
  visit(level.runner);
  while (!todo.empty()) {
    Cell cell = todo.back();
    todo.pop_back();
    if (Touches(cell, level.cat)) return true;
    for (int dc = -1; dc <= 1; ++dc) {
      for (int dr = -1; dr <= 1; ++dr) visit({cell.column + dc, cell.row + dr});
    }
    for (const content::PortalPair& pair : level.portals) {
      if (std::abs(cell.column - pair.orange.column) <= 1 &&
          std::abs(cell.row - pair.orange.row) <= 1) {
        visit(pair.blue);
      }
      if (std::abs(cell.column - pair.blue.column) <= 1 &&
          std::abs(cell.row - pair.blue.row) <= 1) {
        visit(pair.orange);
      }
    }
    // Up and out of the top row: the runner may come down again over any of it.
    if (cell.row == level.height - 1 && !skyVisited) {
      skyVisited = true;
      for (int c = 0; c < level.width; ++c) visit({c, level.height - 1});
    }
  }
  return false;
}

}  // namespace levelcheck
