#pragma once
// The draft's grid on the screen: one cell per grid cell, each dressed as its symbol, the cells
// with a rule problem marked, all as large as the room it is given allows. A press paints the
// cell under it with the brush in hand, and a drag paints the row or column it moves along, as
// one step of undo.

#include <functional>
#include <vector>

#include "content/editor/draft_rules.h"
#include "content/editor/level_draft.h"
#include "platform/engine.h"
#include "platform/engine/ui_drag.h"

namespace content::editor {

class EditorGrid : public engine::Component, public engine::DragHandler {
 public:
  // The board that holds the cells, centred in this component's object.
  engine::Ref<engine::GameObject> board;
  // Heard when a press or a drag has changed the draft.
  std::function<void()> onEdited;

  // Dresses every cell as the draft now stands, and marks the cells of the problems.
  void Show(const LevelDraft& draft, const std::vector<DraftProblem>& problems);
  // The cell under a screen point, if it is on the grid.
  std::optional<Cell> CellAt(engine::Vector2 screen) const;
  // The middle of a cell in screen pixels: where a finger presses it.
  engine::Vector2 ScreenPointOf(Cell cell) const;

  void LateUpdate() override;
  void OnInitializePotentialDrag(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnEndDrag(const engine::PointerEventData& event) override;

 private:
  void Build(int width, int height);
  void Lay();
  float CellUnits() const;

  int width_ = 0, height_ = 0;
  engine::Vector2 laidFor_{-1, -1};
  std::vector<engine::Ref<engine::GameObject>> cells_;  // bottom row first, left to right
  bool stroking_ = false;
};

}  // namespace content::editor
