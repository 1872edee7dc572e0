#pragma once
// A grid layout over the world: cells of cellSize, cell (0, 0) starting at the object's position.

#include <cmath>

#include "platform/engine/object.h"

namespace engine {

class Grid : public Component {
 public:
  Vector2 cellSize = Vector2::one();

  // The cell that contains a world point (cells are half-open: a point on a border belongs to
  // the cell above and to the right of it).
  Vector3Int WorldToCell(Vector3 world) const {
    Vector3 origin = transform().position();
    return {static_cast<int>(std::floor((world.x - origin.x) / cellSize.x)),
            static_cast<int>(std::floor((world.y - origin.y) / cellSize.y)), 0};
  }
  // The world point of a cell's lower left corner.
  Vector3 CellToWorld(Vector3Int cell) const {
    Vector3 origin = transform().position();
    return {origin.x + cell.x * cellSize.x, origin.y + cell.y * cellSize.y, origin.z};
  }
};

}  // namespace engine
