#pragma once
// Lays a UI element's active children out in a grid of equal cells: each child gets the cell's
// size and its place, as anchors at the element's top left and an anchored position. The layout
// is applied every frame before drawing, and at once by SetLayout.
//
// Defaults: cells start at the upper left corner, fill along the horizontal axis first (a row,
// then the next row below), and as many columns fit the element's width as the cells and spacing
// allow (the flexible constraint). The block of cells sits in the element by childAlignment.
// There is no padding: the cells reach the element's edges.

#include "platform/engine/ui.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class GridLayoutGroup : public Component {
 public:
  Vector2 cellSize{100, 100};  // reference units
  Vector2 spacing;             // between cells, horizontally and vertically
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // the columns or rows of a fixed constraint

  // Places the children now.
  void SetLayout();
  void LateUpdate() override { SetLayout(); }
};

}  // namespace engine
