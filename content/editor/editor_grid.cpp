/*
 * Draws the draft as a board of square cells and turns presses and drags on it into strokes on the
 * session's draft. Show makes the cell objects again when the draft's size has changed and dresses
 * them; their sizes and places come from Lay, which LateUpdate calls. Build, Lay and Show share
 * one list of cells, in which column c of row r sits at r * width_ + c. A stroke changes only the
 * draft and then calls onEdited, so the new look appears once someone calls Show.
 */
#include "content/editor/editor_grid.h"

#include <algorithm>
#include <cmath>

#include "content/editor/cell_looks.h"
#include "content/editor/editor_session.h"
#include "content/looks/looks.h"
#include "content/ui/ui_kit.h"

namespace content::editor {

using namespace engine;

namespace {

constexpr Color kAir = Color::FromBytes(196, 226, 246);
constexpr Color kAirOther = Color::FromBytes(184, 216, 240);  // every other cell: a chequer
constexpr Color kMark = Color::FromBytes(230, 50, 60);

RectTransform& RectOf(GameObject& object) {
  return static_cast<RectTransform&>(object.transform());
}

}  // namespace

void EditorGrid::Build(int width, int height) {
  for (Ref<GameObject>& cell : cells_) {
    if (GameObject* object = cell.get()) Destroy(*object);
  }
  cells_.clear();
  width_ = width;
  height_ = height;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      // The sizes of 10 here and below are provisional, as Lay sets the real ones.
      Image& air = ui::MakePanel(*board, "cell_" + std::to_string(c) + "_" + std::to_string(r),
                                 {0, 0}, {0, 0}, {10, 10}, (r + c) % 2 ? kAirOther : kAir);
      air.shape = ImageShape::Rectangle;
      air.raycastTarget = false;
      air.layoutRole = LayoutRole::Decoration;
      Image& piece = ui::MakePanel(air.gameObject(), "Piece", {0.5f, 0.5f}, {0, 0}, {10, 10},
                                   Color{1, 1, 1, 0});
      piece.shape = ImageShape::RoundedRectangle;
      piece.raycastTarget = false;
      piece.layoutRole = LayoutRole::Decoration;
      Text& glyph =
          ui::MakeLabel(air.gameObject(), "Glyph", "", {0.5f, 0.5f}, {0, 0}, {10, 10}, 10);
      glyph.layoutRole = LayoutRole::Decoration;
      Image& mark = ui::MakePanel(air.gameObject(), "Mark", {0.5f, 0.5f}, {0, 0}, {10, 10}, kMark);
      mark.look = looks::kFrame;
      mark.raycastTarget = false;
      mark.layoutRole = LayoutRole::Decoration;
      mark.gameObject().SetActive(false);
      cells_.push_back(air.gameObject().ref());
    }
  }
  // No room has this size, so the next Lay works even if the room is unchanged; otherwise the new
  // cells would keep their provisional size.
  laidFor_ = {-1, -1};
}

// The tighter direction decides, rounded down to whole units: a room of 1000 by 900 with 12
// columns and 8 rows gives min(83.3, 112.5), so 83.
float EditorGrid::CellUnits() const {
  const Rect room = static_cast<const RectTransform&>(transform()).rect();
  if (width_ == 0 || height_ == 0) return 0;
  return std::floor(std::min(room.width / width_, room.height / height_));
}

void EditorGrid::Lay() {
  const Rect room = static_cast<const RectTransform&>(transform()).rect();
  const Vector2 roomSize{room.width, room.height};
  // Without a board this leaves laidFor_ alone, so the laying is still due once there is one.
  if (roomSize == laidFor_ || !board) return;
  laidFor_ = roomSize;
  const float cell = CellUnits();
  RectOf(*board).sizeDelta = {cell * width_, cell * height_};
  for (int r = 0; r < height_; ++r) {
    for (int c = 0; c < width_; ++c) {
      GameObject* object = cells_[static_cast<size_t>(r * width_ + c)].get();
      if (!object) continue;
      RectTransform& rect = RectOf(*object);
      rect.anchoredPosition = {c * cell, r * cell};
      rect.sizeDelta = {cell, cell};
      // This shrinks the mark too, so its full size has to be set after this loop.
      for (Transform* child : object->transform().children()) {
        static_cast<RectTransform&>(*child).sizeDelta = {cell * 0.9f, cell * 0.9f};
      }
      if (auto* glyph = object->transform().Find("Glyph")) {
        glyph->gameObject().GetComponent<Text>()->fontSize = cell * 0.6f;
      }
      if (auto* mark = object->transform().Find("Mark")) {
        static_cast<RectTransform&>(*mark).sizeDelta = {cell, cell};
      }
    }
  }
}

void EditorGrid::Show(const LevelDraft& draft, const std::vector<DraftProblem>& problems) {
  if (draft.width() != width_ || draft.height() != height_) Build(draft.width(), draft.height());
  for (int r = 0; r < height_; ++r) {
    for (int c = 0; c < width_; ++c) {
      GameObject* object = cells_[static_cast<size_t>(r * width_ + c)].get();
      if (!object) continue;
      const CellLook look = LookOf(draft.At({c, r}));
      Image& piece = *object->transform().Find("Piece")->gameObject().GetComponent<Image>();
      piece.look = std::string(look.look);
      piece.color = look.color;
      object->transform().Find("Glyph")->gameObject().GetComponent<Text>()->text = look.glyph;
      const bool marked = std::any_of(problems.begin(), problems.end(), [&](const DraftProblem& p) {
        return p.cell == Cell{c, r};
      });
      object->transform().Find("Mark")->gameObject().SetActive(marked);
    }
  }
}

// On a board 800 pixels wide starting at x 100, with 8 columns, x 350 gives 2.5 and so column 2.
// The floor matters left of and below the board: -0.1 becomes -1 and is refused, where a bare cast
// would make it cell 0.
std::optional<Cell> EditorGrid::CellAt(Vector2 screen) const {
  if (!board || width_ == 0) return std::nullopt;
  const Rect r = RectOf(*board).screenRect();
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  const int c = static_cast<int>(std::floor((screen.x - r.x) / r.width * width_));
  const int row = static_cast<int>(std::floor((screen.y - r.y) / r.height * height_));
  if (c < 0 || c >= width_ || row < 0 || row >= height_) return std::nullopt;
  return Cell{c, row};
}

// The inverse of CellAt, with the half reaching the cell's middle. The cell isn't checked against
// the grid, so one outside it gives a point off the board.
Vector2 EditorGrid::ScreenPointOf(Cell cell) const {
  if (!board || width_ == 0) return {};
  const Rect r = RectOf(*board).screenRect();
  return {r.x + (cell.column + 0.5f) * r.width / width_,
          r.y + (cell.row + 0.5f) * r.height / height_};
}

void EditorGrid::LateUpdate() {
  Lay();
  // A tap that did not become a drag ends its stroke at the release.
  if (stroking_ && !Input::GetMouseButton(0)) {
    EditorSession::Get().draft.EndStroke();
    stroking_ = false;
  }
}

// This comes at the press, before any movement, so a plain tap paints too. A press off the grid
// opens no stroke, and OnDrag then ignores the rest of that drag.
void EditorGrid::OnInitializePotentialDrag(const PointerEventData& event) {
  std::optional<Cell> cell = CellAt(event.pressPosition);
  if (!cell) return;
  EditorSession& session = EditorSession::Get();
  session.draft.BeginStroke(*cell, session.brush);
  stroking_ = true;
  if (onEdited) onEdited();
}

void EditorGrid::OnDrag(const PointerEventData& event) {
  if (!stroking_ || !board) return;
  // A drag that runs past the edge paints up to the edge.
  const Rect r = RectOf(*board).screenRect();
  // The far edge itself would count as column width_, which CellAt refuses, so the point stops one
  // pixel short of it.
  const Vector2 inside{std::clamp(event.position.x, r.x, r.x + r.width - 1),
                       std::clamp(event.position.y, r.y, r.y + r.height - 1)};
  std::optional<Cell> cell = CellAt(inside);
  if (!cell) return;
  EditorSession::Get().draft.StrokeTo(*cell);
  if (onEdited) onEdited();
}

void EditorGrid::OnEndDrag(const PointerEventData& /*event*/) {
  EditorSession::Get().draft.EndStroke();
  // Keeps LateUpdate from ending the same stroke again.
  stroking_ = false;
}

}  // namespace content::editor
