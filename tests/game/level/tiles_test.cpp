#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/stage/test_stage.h"
#include "content/ui/ui_kit.h"
#include "game/level/drag_drop_tile.h"
#include "game/level/element_btn_controller.h"
#include "tests/support/harness.h"

using namespace engine;
using game::DragDropTile;
using game::ElementBtnController;
using testsupport::Harness;

namespace {

// The stage with a tutorial panel whose hint animation reacts to "step2". The hint is the first
// child of the panel's first child; that first child has an animator of its own, which is not it.
void BuildTutorialStage() {
  content::BuildTestStage();
  GameObject& canvas = content::ui::MakeCanvas("CanvasTutorial", 3);
  GameObject& panel = content::ui::MakeElement(canvas, "Tutorial", {0.5f, 0.5f}, {0, 0}, {10, 10});
  panel.SetTag("pnlTutorial");
  GameObject& hand = content::ui::MakeElement(panel, "Hand", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& wave = hand.AddComponent<Animator>();
  wave.states = {{"wave", 0, ""}, {"step2", 0, ""}};
  wave.transitions = {{"step2", "wave", "step2"}};
  GameObject& hint = content::ui::MakeElement(hand, "Hint", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& animator = hint.AddComponent<Animator>();
  animator.states = {{"step1", 0, ""}, {"step2", 0, ""}};
  animator.transitions = {{"step2", "step1", "step2"}};
}

class TilesTest : public ::testing::Test {
 protected:
  TilesTest() {
    // Numbers past the shipped levels: the level controller reads the scene name as one.
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.engine.RegisterScene("103", BuildTutorialStage);
    h.Do("scene 101");
  }
  std::vector<DragDropTile*> tiles() { return FindObjectsOfType<DragDropTile>(); }
  ElementBtnController& button(const char* name) {
    return *h.Object(name).GetComponent<ElementBtnController>();
  }
  std::string countLabel(const char* name) {
    return h.Object(name)
        .transform()
        .GetChild(1)
        .GetChild(0)
        .gameObject()
        .GetComponent<Text>()
        ->text;
  }
  // A driver command that presses or moves the pointer onto a UI element, `by` screen pixels
  // from its centre.
  std::string pointerOn(const char* command, const char* name, Vector2 by = {}) {
    Vector2 at = static_cast<RectTransform&>(h.Object(name).transform()).screenRect().center() + by;
    return std::string(command) + " screen " + std::to_string(at.x) + " " + std::to_string(at.y);
  }
  std::string pressOn(const char* name) { return pointerOn("press", name); }
  const std::string& materialOf(DragDropTile& tile) {
    return tile.transform().GetChild(0).gameObject().GetComponent<SpriteRenderer>()->material->name;
  }
  Harness h;
};

TEST_F(TilesTest, EachPressSpendsStockAndAnEmptyStockCreatesNothing) {
  h.Do("frames 1");
  EXPECT_EQ(countLabel("btnBox"), "2");
  h.Do("click btnBox\nframes 1\nclick btnBox\nframes 1");
  EXPECT_EQ(tiles().size(), 2u);
  EXPECT_EQ(button("btnBox").counterPress, 0);
  h.Do("click btnBox");
  EXPECT_EQ(button("btnBox").counterPress, -1);  // until the button's next frame
  EXPECT_EQ(tiles().size(), 2u);
  h.Do("frames 2");  // the label shows the count before the clamp, so 0 from the second frame
  EXPECT_EQ(button("btnBox").counterPress, 0);
  EXPECT_EQ(countLabel("btnBox"), "0");
  EXPECT_TRUE(h.Object("btnBox").activeSelf());  // emptied in play, it stays shown
}

TEST_F(TilesTest, AButtonWithNoStockAtTheStartIsHiddenFromItsFirstFrame) {
  h.engine.RegisterScene("105", [] {
    content::BuildTestStage();
    GameObject::Find("btnBounce")->GetComponent<ElementBtnController>()->counterPress = 0;
  });
  h.Do("scene 105\nframes 1");
  EXPECT_EQ(GameObject::Find("btnBounce"), nullptr);
  EXPECT_NE(GameObject::Find("btnBox"), nullptr);
}

TEST_F(TilesTest, AHeldTileFollowsThePointersCellWithItsOffset) {
  h.Do("move 3.4 2.7\nframes 1\nclick btnBox");
  ASSERT_EQ(tiles().size(), 1u);
  DragDropTile& tile = *tiles()[0];
  EXPECT_TRUE(tile.selected);
  tile.posTouchObj = 0.25f;
  h.Do("frames 1");
  EXPECT_EQ(tile.transform().position(), Vector3(3, 2.25f, 0));
  EXPECT_EQ(tile.transform().GetChild(0).localScale(), Vector3(1.05f, 1.05f, 1.05f));
  EXPECT_EQ(materialOf(tile), "TileHeld");
  EXPECT_EQ(tile.gameObject().tag(), "Untagged");
  EXPECT_FALSE(tile.GetComponent<BoxCollider2D>()->enabled());
  h.Do("press 8.9 3.1\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(tile.transform().position(), Vector3(8, 3.25f, 0));  // keeps the offset at rest
  EXPECT_FALSE(tile.selected);
  EXPECT_EQ(materialOf(tile), "TileResting");
  EXPECT_EQ(tile.gameObject().tag(), "Ground");
  EXPECT_TRUE(tile.GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(tile.effectPlace[0]->activeSelf());
}

TEST_F(TilesTest, ATileMadeByATapStaysHeldAfterTheTapsOwnRelease) {
  h.Do("tap btnBox\nframes 1");
  ASSERT_EQ(tiles().size(), 1u);
  EXPECT_TRUE(tiles()[0]->selected);  // the release that clicked the button does not drop it
  h.Do("press 3.5 2.5\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(tiles()[0]->transform().position(), Vector3(3, 2, 0));
  EXPECT_FALSE(tiles()[0]->selected);
}

TEST_F(TilesTest, APressDraggedOffTheButtonMakesOneTileUnderThePointerThatTheReleasePlaces) {
  h.Do(pressOn("btnBox") + "\nframes 1\n" + pointerOn("move", "btnBox", {8, -6}) + "\nframes 1");
  EXPECT_TRUE(tiles().empty()) << "still on the button";
  h.Do("move 3.5 2.5\nframes 1");
  ASSERT_EQ(tiles().size(), 1u);
  DragDropTile& tile = *tiles()[0];
  EXPECT_TRUE(tile.selected);
  EXPECT_EQ(button("btnBox").counterPress, 1);
  h.Do("frames 1\nmove 5.5 2.5\nframes 1");
  EXPECT_EQ(tile.transform().position(), Vector3(5, 2, 0));
  h.Do("release\nframes 1");
  EXPECT_FALSE(tile.selected);
  EXPECT_EQ(tile.transform().position(), Vector3(5, 2, 0));
  EXPECT_EQ(materialOf(tile), "TileResting");
  EXPECT_EQ(tiles().size(), 1u);
  EXPECT_EQ(button("btnBox").counterPress, 1);
  EXPECT_TRUE(h.Object("btnBox").GetComponent<Button>()->interactable);
}

TEST_F(TilesTest, ADragThatComesBackToTheButtonMakesNoSecondTile) {
  h.Do(pressOn("btnBox") + "\nframes 1\nmove 3.5 2.5\nframes 2");
  ASSERT_EQ(tiles().size(), 1u);
  Vector2 button =
      static_cast<RectTransform&>(h.Object("btnBox").transform()).screenRect().center();
  h.Do("move screen " + std::to_string(button.x) + " " + std::to_string(button.y) +
       "\nframes 1\nrelease\nframes 2");
  EXPECT_EQ(tiles().size(), 1u);
  EXPECT_EQ(this->button("btnBox").counterPress, 1);
  EXPECT_FALSE(tiles()[0]->selected);
  // Let go over the button, the tile would lie behind it where no press can reach it.
  EXPECT_EQ(tiles()[0]->transform().position(), Vector3(0, 5, 0));
  // The button works again: a tap makes the next tile.
  h.Do("tap btnBox\nframes 1");
  EXPECT_EQ(tiles().size(), 2u);
}

TEST_F(TilesTest, APressThatLeavesTheButtonAndIsReleasedInOneFrameMakesAHeldTileLikeATap) {
  h.Do(pressOn("btnBox") + "\nframes 1\nmove 3.5 2.5\nrelease\nframes 2");
  ASSERT_EQ(tiles().size(), 1u);
  EXPECT_TRUE(tiles()[0]->selected);
  h.Do("press 8.5 3.5\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(tiles()[0]->transform().position(), Vector3(8, 3, 0));
  EXPECT_EQ(tiles().size(), 1u);
}

TEST_F(TilesTest, ADragOffAButtonWhileATileIsHeldMovesThatTileAndMakesNoOther) {
  h.Do("tap btnBox\nframes 1");
  ASSERT_EQ(tiles().size(), 1u);
  h.Do(pressOn("btnSteel") + "\nframes 1\nmove 3.5 2.5\nframes 2\nrelease\nframes 1");
  ASSERT_EQ(tiles().size(), 1u);
  EXPECT_EQ(tiles()[0]->transform().position(), Vector3(3, 2, 0));
  EXPECT_EQ(button("btnSteel").counterPress, 2);
}

TEST_F(TilesTest, APressAndReleaseOnTheButtonIsStillATap) {
  h.Do(pressOn("btnBox") + "\nframes 1\nrelease\nframes 1");
  ASSERT_EQ(tiles().size(), 1u);
  EXPECT_TRUE(tiles()[0]->selected);
  EXPECT_EQ(button("btnBox").counterPress, 1);
}

// What a tile's life sounds like, one touch after another on one stage: each step's effects.
TEST_F(TilesTest, EveryTouchOfATileAnswersWithItsSound) {
  struct Step {
    const char* what;
    std::string script;
    std::vector<std::string> sounds;
  };
  const Step steps[] = {
      {"a tap on the tile button", "tap btnBox\nframes 1", {"Click"}},
      {"the held tile let go on a free cell",
       "press 3.5 2.5\nframes 1\nrelease\nframes 1",
       {"Click"}},
      {"the resting tile picked up", "press 3.5 2.5\nframes 1", {"Click"}},
      {"let go on the wall's cell: back to the fallback",
       "move 6.5 0.5\nframes 1\nrelease\nframes 1",
       {"Vibe"}},
      {"a press and release on an empty cell", "press 8.5 3.5\nframes 1\nrelease\nframes 1", {}},
  };
  h.Do("frames 1");
  h.Report();  // drops the theme
  for (const Step& step : steps) {
    std::vector<std::string> played;
    const nlohmann::json report = h.Report(step.script);
    for (const auto& sound : report["sounds"]) {
      if (sound["event"] == "play") played.push_back(sound["clip"]);
    }
    EXPECT_EQ(played, step.sounds) << step.what;
  }
  EXPECT_EQ(tiles()[0]->transform().position(), Vector3(0, 5, 0));
}

int DrawOrderOf(DragDropTile& tile) {
  return tile.transform().GetChild(0).gameObject().GetComponent<SpriteRenderer>()->sortingOrder;
}

// Made by a tap, the tile is under the pointer, which is over the button: it is drawn in front of
// the UI from that moment, in its held form on its cell, not a frame later.
TEST_F(TilesTest, ANewTileIsHeldOnThePointersCellAndDrawnOverTheUiAtOnce) {
  h.Do("frames 1\ntap btnBox");
  ASSERT_EQ(tiles().size(), 1u);
  DragDropTile& tile = *tiles()[0];
  Vector3Int cell = tile.GetMousePos();
  EXPECT_EQ(tile.transform().position(),
            Vector3(static_cast<float>(cell.x), static_cast<float>(cell.y), 0));
  EXPECT_GE(DrawOrderOf(tile), Renderer::kSortingOrderOverUi);
  EXPECT_EQ(materialOf(tile), "TileBlocked") << "let go over the button, it would not stay";
  EXPECT_FALSE(tile.GetComponent<BoxCollider2D>()->enabled());
  int resting = DrawOrderOf(tile) - Renderer::kSortingOrderOverUi;
  h.Do("press 3.5 2.5\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(DrawOrderOf(tile), resting) << "at rest it goes back among the world's sprites";
  h.Do("press 3.5 2.5\nframes 1");
  EXPECT_GE(DrawOrderOf(tile), Renderer::kSortingOrderOverUi) << "picked up again";
}

TEST_F(TilesTest, ADraggedOutTileIsOnThePointersCellInTheFrameItIsMade) {
  h.Do(pressOn("btnBox") + "\nframes 1\nmove 3.5 2.5\nframes 1");
  ASSERT_EQ(tiles().size(), 1u);
  EXPECT_EQ(tiles()[0]->transform().position(), Vector3(3, 2, 0));
  EXPECT_EQ(materialOf(*tiles()[0]), "TileHeld");
  EXPECT_FALSE(tiles()[0]->effectPlace[0]->activeSelf());
}

TEST_F(TilesTest, ATileReleasedOnABlockedSpotGoesToTheFallback) {
  h.Do("move 6.5 0.5\nframes 1\nclick btnSteel\nframes 1");  // the wall's cell
  DragDropTile& tile = *tiles()[0];
  EXPECT_FALSE(tile.isCanPlace);
  EXPECT_EQ(materialOf(tile), "TileBlocked");
  h.Do("press 6.5 0.5\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(tile.transform().position(), Vector3(0, 5, 0));
  EXPECT_EQ(materialOf(tile), "TileResting");
}

TEST_F(TilesTest, OtherTilesAndTheRunnerBlockASpotToo) {
  h.Do("move 3.5 2.5\nframes 1\nclick btnBox\nframes 1\npress 3.5 2.5\nrelease\nframes 1");
  h.Do("click btnBox\nframes 1");
  EXPECT_FALSE(tiles()[1]->isCanPlace);
  h.Do("move 0.2 0.5\nframes 1");  // the runner stands at x = 0
  EXPECT_FALSE(tiles()[1]->isCanPlace);
  h.Do("move 4.5 2.5\nframes 1");
  EXPECT_TRUE(tiles()[1]->isCanPlace);
}

TEST_F(TilesTest, ARestingTileIsPickedUpByPressingOnItAndAReleaseMovesNothingElse) {
  h.Do(
      "move 3.5 2.5\nframes 1\nclick btnBox\nframes 1\npress 3.5 2.5\nframes 1\nrelease\nframes 1");
  DragDropTile& tile = *tiles()[0];
  ASSERT_EQ(tile.transform().position(), Vector3(3, 2, 0));
  // A press and release elsewhere leaves the resting tile alone.
  h.Do("press 10.5 3.5\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(tile.transform().position(), Vector3(3, 2, 0));
  EXPECT_FALSE(tile.selected);
  // A press on it picks it up; it follows the pointer until the release.
  h.Do("press 3.5 2.5\nframes 1");
  EXPECT_TRUE(tile.selected);
  EXPECT_FALSE(tile.effectPlace[0]->activeSelf());
  h.Do("move 9.5 4.5\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(tile.transform().position(), Vector3(9, 4, 0));
}

TEST_F(TilesTest, APressOnARestingTileWhileAnotherIsHeldPicksUpOnlyOne) {
  h.Do(
      "move 3.5 2.5\nframes 1\nclick btnBox\nframes 1\npress 3.5 2.5\nframes 1\nrelease\nframes 1");
  DragDropTile& resting = *tiles()[0];
  h.Do("tap btnBox\nframes 1");  // the second box follows the pointer until the next release
  h.Do("press 3.5 2.5\nframes 1");
  EXPECT_FALSE(resting.selected);
  h.Do("release\nframes 1");
  EXPECT_EQ(resting.transform().position(), Vector3(3, 2, 0));
  DragDropTile& second = *tiles()[tiles()[0] == &resting ? 1 : 0];
  EXPECT_EQ(second.transform().position(), Vector3(0, 5, 0)) << "the cell was taken";
}

TEST_F(TilesTest, APlacedBoxTurnsTheRunner) {
  h.Do(
      "move 1.5 0.5\nframes 1\nclick btnBox\nframes 1\npress 1.5 0.5\nframes 1\nrelease\n"
      "frames 1\nclick btnPlay");
  for (int i = 0; i < 90 && h.Report()["runner"]["moveForward"] == true; ++i) h.Do("frames 1");
  auto report = h.Report();
  EXPECT_FALSE(report["runner"]["moveForward"]);
  EXPECT_LT(report["runner"]["position"][0].get<float>(), 0.6f);  // turned before touching it
}

TEST_F(TilesTest, AnUnknownElementIdIsLoggedAndItsStockIsSpent) {
  button("btnBox").ButtonObjeccts(4);
  EXPECT_TRUE(h.log.Contains("Can't find this 4"));
  EXPECT_EQ(button("btnBox").counterPress, 1);
  EXPECT_TRUE(tiles().empty());
}

TEST_F(TilesTest, AnEmptyStockStopsBeforeTheIdIsLookedAt) {
  button("btnBox").counterPress = 0;
  button("btnBox").ButtonObjeccts(4);
  EXPECT_FALSE(h.log.Contains("Can't find this"));
  EXPECT_EQ(button("btnBox").counterPress, -1);
  EXPECT_TRUE(tiles().empty());
}

// Each of the two test lines blocks the spot on its own: the other is moved far above the stage.
class PlacementLineTest : public TilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlacementLineTest, EitherTestLineAloneBlocksTheSpot) {
  int movedAway = GetParam();  // the first point of the line that is taken out of the way
  h.Do("move 6.5 0.5\nframes 1\nclick btnBox");  // the wall's cell
  DragDropTile& tile = *tiles()[0];
  for (int i : {movedAway, movedAway + 1}) {
    tile.posCheckPlace[i]->SetLocalPosition({0.5f + 0.1f * i, 40, 0});
  }
  h.Do("frames 1");
  EXPECT_FALSE(tile.isCanPlace);
  EXPECT_EQ(materialOf(tile), "TileBlocked");
  h.Do("move 4.5 2.5\nframes 1");
  EXPECT_TRUE(tile.isCanPlace);
}

INSTANTIATE_TEST_SUITE_P(Lines, PlacementLineTest, ::testing::Values(0, 2), [](const auto& info) {
  return info.param == 0 ? std::string("SecondLineAlone") : std::string("FirstLineAlone");
});

TEST_F(TilesTest, ASteelBlockFiresTheTutorialHintOnlyWhileThePanelShows) {
  h.Do("scene 103\nclick btnSteel\nframes 2");
  Animator& hint = *h.Object("Hint").GetComponent<Animator>();
  EXPECT_EQ(hint.triggerHistory(), (std::vector<std::string>{"step2"}));
  EXPECT_EQ(hint.currentState(), "step2");
  EXPECT_TRUE(h.Object("Hand").GetComponent<Animator>()->triggerHistory().empty());
  h.Do("click btnBox\nframes 1");
  EXPECT_EQ(hint.triggerHistory().size(), 1u);  // only the steel block
  h.Do("click btnPlay\nclick btnSteel\nframes 1");
  EXPECT_EQ(hint.triggerHistory().size(), 1u);  // the panel is hidden now
}

}  // namespace

// Where a finger presses a resting tile's cell, in shares of the cell from its bottom left, and
// whether that press picks the tile up.
struct CellPress {
  const char* button;
  Vector2 at;
  bool picksUp;
};

void PrintTo(const CellPress& press, std::ostream* out) {
  *out << press.button << " at (" << press.at.x << ", " << press.at.y << ")";
}

class CellPressTest : public TilesTest, public ::testing::WithParamInterface<CellPress> {};

TEST_P(CellPressTest, ARestingTileIsPickedUpFromAnywhereInItsCellAndNowhereElse) {
  const CellPress& press = GetParam();
  h.Do("move 3.5 2.5\nframes 1\nclick " + std::string(press.button) +
       "\nframes 1\npress 3.5 2.5\nframes 1\nrelease\nframes 1");
  DragDropTile& tile = *tiles()[0];
  ASSERT_EQ(tile.transform().position(), Vector3(3, 2, 0));
  h.Do("press " + std::to_string(3 + press.at.x) + " " + std::to_string(2 + press.at.y) +
       "\nframes 1");
  EXPECT_EQ(tile.selected, press.picksUp);
  h.Do("move 9.5 4.5\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(tile.transform().position(), press.picksUp ? Vector3(9, 4, 0) : Vector3(3, 2, 0));
}

// A bounce pad's body is the bottom 0.3 of its cell; a finger aims at the cell's middle.
INSTANTIATE_TEST_SUITE_P(
    Presses, CellPressTest,
    ::testing::Values(CellPress{"btnBounce", {0.5f, 0.5f}, true},    // the cell's middle
                      CellPress{"btnBounce", {0.1f, 0.9f}, true},    // its top left corner
                      CellPress{"btnBounce", {0.9f, 0.15f}, true},   // the pad's body
                      CellPress{"btnBounce", {0.5f, 1.5f}, false},   // the cell above
                      CellPress{"btnBounce", {-0.5f, 0.5f}, false},  // the cell beside
                      CellPress{"btnBox", {0.5f, 0.5f}, true},       //
                      CellPress{"btnBox", {1.5f, 0.5f}, false}));

// A finger's press near a resting box on level 1 at 450 px wide, where a cell is drawn about
// 33 px wide: screen pixels from the cell's middle, and whether the press picks the box up.
struct NearPress {
  const char* name;
  Vector2 pixels;
  bool picksUp;
};

void PrintTo(const NearPress& press, std::ostream* out) { *out << press.name; }

class NearPressTest : public ::testing::TestWithParam<NearPress> {};

TEST_P(NearPressTest, ARestingTileTakesPressesAFingerWideAroundItsSmallCell) {
  const NearPress& press = GetParam();
  for (int height : {800, 1050}) {
    Harness h;
    h.engine.SetScreenSize(450, height);
    h.Do(
        "scene 1\nseconds 1\ntap btnBox\nmove 8.5 1.5\nframes 1\npress 8.5 1.5\nframes 1\n"
        "release\nframes 1");
    DragDropTile& tile = *FindObjectsOfType<DragDropTile>().at(0);
    ASSERT_FALSE(tile.selected);
    const Camera& camera = *Camera::main();
    const float cellPixels =
        camera.WorldToScreenPoint({9, 1, 0}).x - camera.WorldToScreenPoint({8, 1, 0}).x;
    ASSERT_LT(cellPixels, 40) << "the cell is smaller than a finger";
    const Vector2 at = camera.WorldToScreenPoint({8.5f, 1.5f, 0}).xy() + press.pixels;
    h.Do("press screen " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nframes 1");
    EXPECT_EQ(tile.selected, press.picksUp) << "at 450 x " << height;
  }
}

// 44 px across: 22 px each way from the middle; a cell and its reach stop short of 30 px.
INSTANTIATE_TEST_SUITE_P(Presses, NearPressTest,
                         ::testing::Values(NearPress{"right", {21, 0}, true},
                                           NearPress{"below", {0, -21}, true},
                                           NearPress{"up_left", {-21, 21}, true},
                                           NearPress{"far_right", {30, 0}, false},
                                           NearPress{"far_above", {0, 30}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bounce pad beside a box, made in either order so that the order the two are updated in cannot
// decide which takes a press.
struct Neighbours {
  const char* first;
  float firstX;
  const char* second;
  float secondX;
  float pressX;  // in the pad's cell, above its thin body, within the box's reach
};

TEST_F(TilesTest, APressWhereTwoTilesReachIsTheNearerCellsTile) {
  const Neighbours cases[] = {{"btnBounce", 3.5f, "btnBox", 4.5f, 3.95f},
                              {"btnBox", 3.5f, "btnBounce", 4.5f, 4.05f}};
  for (const Neighbours& c : cases) {
    h.Do("scene 101");
    const std::string first = std::to_string(c.firstX) + " 2.5",
                      second = std::to_string(c.secondX) + " 2.5";
    h.Do("move " + first + "\nframes 1\nclick " + c.first + "\nframes 1\npress " + first +
         "\nframes 1\nrelease\nframes 1\nmove " + second + "\nframes 1\nclick " + c.second +
         "\nframes 1\npress " + second + "\nframes 1\nrelease\nframes 1");
    ASSERT_EQ(tiles().size(), 2u);
    h.Do("press " + std::to_string(c.pressX) + " 2.5\nframes 1");
    for (DragDropTile* tile : tiles()) {
      EXPECT_EQ(tile->selected, tile->tagName == "Bounce")
          << c.first << " made first: " << tile->tagName;
    }
  }
}
