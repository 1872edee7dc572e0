#include "platform/engine/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {

namespace {

// How many cells of `cell` with `gap` between them fit in `length`; a hair of slack keeps an
// exact fit from being lost to rounding.
int CellsThatFit(float length, float cell, float gap) {
  float step = cell + gap;
  if (step <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / step)));
}

int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// Shares of the free space left of and above the block of cells.
Vector2 AlignmentShares(ChildAlignment a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace

void GridLayoutGroup::SetLayout() {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (!self) return;
  std::vector<RectTransform*> children;
  for (Transform* t : self->children()) {
    auto* rect = dynamic_cast<RectTransform*>(t);
    if (rect && rect->gameObject().activeSelf() && !rect->gameObject().destroyed()) {
      children.push_back(rect);
    }
  }
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  Rect area = self->rect();
  int columns = 1, rows = 1;
  switch (constraint) {
    case GridConstraint::Flexible:
      columns = CellsThatFit(area.width, cellSize.x, spacing.x);
      rows = CellsThatFit(area.height, cellSize.y, spacing.y);
      break;
    case GridConstraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      rows = CeilDiv(n, columns);
      break;
    case GridConstraint::FixedRowCount:
      rows = std::max(1, constraintCount);
      columns = CeilDiv(n, rows);
      break;
  }
  // The first axis is filled to its count; the other takes as many lines as the children need.
  int across = 0, down = 0;
  if (startAxis == GridAxis::Horizontal) {
    across = std::clamp(columns, 1, n);
    down = CeilDiv(n, across);
  } else {
    down = std::clamp(rows, 1, n);
    across = CeilDiv(n, down);
  }
  Vector2 block{across * cellSize.x + (across - 1) * spacing.x,
                down * cellSize.y + (down - 1) * spacing.y};
  Vector2 shares = AlignmentShares(childAlignment);
  Vector2 start{(area.width - block.x) * shares.x, (area.height - block.y) * shares.y};
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int column = startAxis == GridAxis::Horizontal ? i % across : i / down;
    int row = startAxis == GridAxis::Horizontal ? i / across : i % down;
    if (fromRight) column = across - 1 - column;
    if (fromBottom) row = down - 1 - row;
    RectTransform& child = *children[i];
    child.SetAnchors({0, 1}, {0, 1});
    child.sizeDelta = cellSize;
    // From the element's top left corner to the child's pivot; y runs down the rows.
    float left = start.x + column * (cellSize.x + spacing.x);
    float top = start.y + row * (cellSize.y + spacing.y);
    child.anchoredPosition = {left + cellSize.x * child.pivot.x,
                              -(top + cellSize.y * (1 - child.pivot.y))};
  }
}

}  // namespace engine
