/*
 * Checks where a GridLayoutGroup puts its children, how a Transform orders and releases its
 * children, and which rectangle TemplateRect reports for a registered template. The grid fixture
 * builds a holder with five children; the parameterised test applies one GridCase to it, lets a
 * frame run the layout and measures cells from the holder's top left corner. HierarchyTest uses
 * plain transforms and reads the order of the children as a string.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Three children are enough to pin a layout: the first shows the alignment and the corner, the
// second the direction of filling, the fifth where a line wraps. Filling downwards with 3 rows,
// children 0 to 2 take the first column and child 4 is second in the next one, at {125, 110}.
struct GridCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Places the block of used cells, not the whole grid. Five children in 4 columns use 2 rows, a
  // block 475 wide and 210 high, which leaves 25 and 190 over in 500 × 400. MiddleCenter halves
  // that to {12.5, 95}, and LowerRight takes all of it.
  ChildAlignment alignment;
  // The corner of that block where child 0 goes. From UpperRight it stands at x = 375, the last of
  // 4 columns, and not at 400 against the holder's edge.
  GridCorner corner;
  GridAxis axis;
  GridConstraint constraint;
  // Children 0, 1 and 4, from the holder's top left corner to the cell's top left corner.
  Vector2 first, second, fifth;
};

// Made of EngineTest and WithParamInterface, so it serves the parameterised test as well as the
// plain TEST_F below, which has no parameter and must not call GetParam.
class GridLayoutTest : public EngineTest, public ::testing::WithParamInterface<GridCase> {
 protected:
  GridLayoutTest() {
    engine.SetScreenSize(1080, 1920);
    Load(AddScene("s"));
    GameObject& canvas = GameObject::CreateWith<RectTransform>("canvas");
    canvas.AddComponent<Canvas>();
    static_cast<RectTransform&>(canvas.transform()).Fill();
    GameObject& h = GameObject::CreateWith<RectTransform>("holder");
    h.transform().SetParent(&canvas.transform(), false);
    holder = static_cast<RectTransform*>(&h.transform());
    holder->sizeDelta = {500, 400};
    for (int i = 0; i < 5; ++i) {
      // Named after their index, which is also the sibling index CellCorner takes.
      GameObject& c = GameObject::CreateWith<RectTransform>(std::to_string(i));
      c.transform().SetParent(holder, false);
    }
    grid = &h.AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    // Different gaps across and down, so swapped axes would change the numbers.
    grid->spacing = {25, 10};
  }
  // Canvas rectangles have y pointing up from their bottom edge, so the distance down is top edge
  // minus top edge. With the holder's bottom at 0 its top is 400; a cell from 190 to 290 is then
  // 110 down.
  Vector2 CellCorner(int child) const {
    Rect p = holder->canvasRect();
    Rect c = static_cast<RectTransform&>(holder->GetChild(child)).canvasRect();
    return {c.x - p.x, (p.y + p.height) - (c.y + c.height)};
  }
  RectTransform* holder = nullptr;
  GridLayoutGroup* grid = nullptr;
};

TEST_P(GridLayoutTest, CellsStandWhereTheSettingsPutThem) {
  const GridCase& c = GetParam();
  grid->childAlignment = c.alignment;
  grid->startCorner = c.corner;
  grid->startAxis = c.axis;
  grid->constraint = c.constraint;
  // The settings are only stored above; this frame lays the cells out anew.
  Frames(1);
  EXPECT_EQ(CellCorner(0), c.first);
  EXPECT_EQ(CellCorner(1), c.second);
  EXPECT_EQ(CellCorner(4), c.fifth);
  // A child whose position is not checked above, to see that the grid sets the size as well.
  Rect cell = static_cast<RectTransform&>(holder->GetChild(3)).canvasRect();
  EXPECT_EQ(cell.width, 100);
  EXPECT_EQ(cell.height, 100);
}

// 500 × 400 holds floor(525 / 125) = 4 columns and floor(410 / 110) = 3 rows of 100 × 100 cells
// 25 apart across and 10 down; five children.
INSTANTIATE_TEST_SUITE_P(Cases, GridLayoutTest,
                         ::testing::Values(GridCase{"defaults",
                                                    ChildAlignment::UpperLeft,
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    {0, 0},
                                                    {125, 0},
                                                    {0, 110}},
                                           GridCase{"middleCentre",
                                                    ChildAlignment::MiddleCenter,
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    {12.5f, 95},
                                                    {137.5f, 95},
                                                    {12.5f, 205}},
                                           GridCase{"middleLeft",
                                                    ChildAlignment::MiddleLeft,
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    {0, 95},
                                                    {125, 95},
                                                    {0, 205}},
                                           GridCase{"lowerRight",
                                                    ChildAlignment::LowerRight,
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    {25, 190},
                                                    {150, 190},
                                                    {25, 300}},
                                           GridCase{"fromTheRight",
                                                    ChildAlignment::UpperLeft,
                                                    GridCorner::UpperRight,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    {375, 0},
                                                    {250, 0},
                                                    {375, 110}},
                                           GridCase{"fromTheBottom",
                                                    ChildAlignment::UpperLeft,
                                                    GridCorner::LowerLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    {0, 110},
                                                    {125, 110},
                                                    {0, 0}},
                                           GridCase{"downFirst",
                                                    ChildAlignment::UpperLeft,
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Vertical,
                                                    GridConstraint::Flexible,
                                                    {0, 0},
                                                    {0, 110},
                                                    {125, 110}},
                                           GridCase{"twoColumns",
                                                    ChildAlignment::UpperLeft,
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::FixedColumnCount,
                                                    {0, 0},
                                                    {125, 0},
                                                    {0, 220}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GridLayoutTest, AnInactiveChildTakesNoCell) {
  holder->GetChild(0).gameObject().SetActive(false);
  // Lays out at once, without a frame. Child 1 then takes the first cell, which child 0 would have
  // held.
  grid->SetLayout();
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(CellCorner(1), (Vector2{0, 0}));
}

// Children a, b and c sit at local position 0 under a parent at x = 10, so their world position
// comes wholly from the parent.
class HierarchyTest : public EngineTest {
 protected:
  HierarchyTest() {
    Load(AddScene("s"));
    parent = &GameObject::Create("parent").transform();
    parent->SetPosition({10, 0, 0});
    for (const char* name : {"a", "b", "c"}) {
      GameObject::Create(name).transform().SetParent(parent, false);
    }
  }
  // One-letter names make the string show the order directly: "cab" means c, a, b.
  std::string Order() const {
    std::string s;
    for (Transform* t : parent->children()) s += t->gameObject().name();
    return s;
  }
  Transform* parent = nullptr;
};

TEST_F(HierarchyTest, SiblingOrderCanBeChanged) {
  // The reference stays with the same child while its index changes, so each step below moves c on
  // from where the last one put it.
  Transform& c = parent->GetChild(2);
  c.SetAsFirstSibling();
  EXPECT_EQ(Order(), "cab");
  EXPECT_EQ(c.GetSiblingIndex(), 0);
  // The index is the place c has after the move: from "cab" it goes to the middle, "acb".
  c.SetSiblingIndex(1);
  EXPECT_EQ(Order(), "acb");
  c.SetSiblingIndex(99);  // clamped to the end
  EXPECT_EQ(Order(), "abc");
  // Looked up anew, and by now the first child is a.
  parent->GetChild(0).SetAsLastSibling();
  EXPECT_EQ(Order(), "bca");
}

TEST_F(HierarchyTest, DetachedChildrenKeepTheirPlaceInTheWorld) {
  // Taken before detaching, as the parent can no longer reach the child afterwards.
  Transform& a = parent->GetChild(0);
  parent->DetachChildren();
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_EQ(a.parent(), nullptr);
  // The local position has to change from 0 to 10 for the world position to stay.
  EXPECT_EQ(a.position(), (Vector3{10, 0, 0}));
}

TEST_F(HierarchyTest, ATemplatesRectangleIsReadFromAThrowawayCopy) {
  // The return type is written out because a lambda would otherwise deduce a plain GameObject and
  // return a copy.
  engine.RegisterTemplate("Prefabs/UI/Tile", []() -> GameObject& {
    GameObject& o = GameObject::CreateWith<RectTransform>("Tile");
    auto& rect = static_cast<RectTransform&>(o.transform());
    rect.sizeDelta = {160, 90};
    rect.pivot = {0, 1};
    return o;
  });
  // The rectangle is measured from the pivot. With the pivot at the top left, x starts at 0 and y
  // runs from -90 up to 0.
  EXPECT_EQ(TemplateRect("Prefabs/UI/Tile"), (Rect{0, -90, 160, 90}));
}

}  // namespace
