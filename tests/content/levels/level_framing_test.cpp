// Every shipped level is framed whole on every window shape from a tablet's 3:4 to a tall
// phone's, and again after the window is resized: every solid cell, the runner, the cat and the
// cell a blocked tile falls back to lie inside the view and clear of the buttons and labels
// along the bottom and top edges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_format/level_file.h"
#include "content/stage/level_builder.h"
#include "game/level/drag_drop_tile.h"
#include "game/level/player_anim_controller.h"
#include "tests/content/levels/level_scene.h"
#include "tests/support/harness.h"
#include "tests/support/shipped_levels.h"

using namespace engine;
using content::Cell;
using testsupport::Harness;

namespace {

struct Shape {
  int width, height;
};
// 3:4, 9:16, the two shapes that used to cut the stage (450 × 975 and 300 × 800), and 9:21.
constexpr Shape kShapes[] = {{600, 800}, {450, 800}, {450, 975}, {300, 800}, {450, 1050}};

// The UI along the screen's edges that a stage must never lie under.
constexpr const char* kEdgeUi[] = {"btnPlay",   "btnX2Element", "btnBox",   "btnSteel", "btnBounce",
                                   "LevelName", "btnReset",     "btnPause", "Tutorial"};

struct WorldBox {
  std::string what;
  Vector2 min, max;
};

constexpr const char* kSmallLevel =
    "coins: 10\n"
    "stock: box 1\n"
    "grid:\n"
    "#....#\n"
    "#>..@#\n"
    "######\n";
constexpr int kSmallLevelNumber = 301;

content::LevelDefinition LevelNumber(int number) {
  content::LevelParseResult parsed =
      number == kSmallLevelNumber
          ? content::ParseLevel(kSmallLevel, "inline.txt")
          : content::LoadLevelFile(content::ShippedLevelFiles()[number - 1]);
  if (!parsed.level) throw std::runtime_error(parsed.ErrorText());
  return *parsed.level;
}

WorldBox ColliderBox(const std::string& what, GameObject& object) {
  auto* box = object.GetComponent<BoxCollider2D>();
  Vector2 center = object.transform().position().xy() + box->offset();
  return {what, center - box->size() * 0.5f, center + box->size() * 0.5f};
}

// What must be seen of a level: its solid cells, the two characters, the fallback cell.
std::vector<WorldBox> MustBeSeen(Harness& h, const content::LevelDefinition& level) {
  std::vector<WorldBox> boxes;
  for (int r = 0; r < level.height; ++r) {
    for (int c = 0; c < level.width; ++c) {
      if (level.At({c, r}) == content::symbol::kEmpty) continue;
      boxes.push_back({"cell " + std::to_string(c) + " " + std::to_string(r),
                       {float(c), float(r)},
                       {c + 1.0f, r + 1.0f}});
    }
  }
  boxes.push_back(ColliderBox("the runner", h.Object("Player")));
  boxes.push_back(ColliderBox("the cat", h.Object("Cat")));
  Cell fallback = content::kTileFallbackCell;
  boxes.push_back({"the fallback cell",
                   {float(fallback.column), float(fallback.row)},
                   {fallback.column + 1.0f, fallback.row + 1.0f}});
  return boxes;
}

bool Overlap(const Rect& a, Vector2 min, Vector2 max) {
  return a.x < max.x && min.x < a.x + a.width && a.y < max.y && min.y < a.y + a.height;
}

void ExpectFramed(Harness& h, int number, const std::string& where) {
  content::LevelDefinition level = LevelNumber(number);
  Camera& camera = *Camera::main();
  float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  std::vector<Rect> ui;
  for (const char* name : kEdgeUi) {
    if (GameObject* o = GameObject::Find(name)) {
      ui.push_back(static_cast<RectTransform&>(o->transform()).screenRect());
    }
  }
  ASSERT_GE(ui.size(), 5u) << where;
  for (const WorldBox& box : MustBeSeen(h, level)) {
    Vector2 min = camera.WorldToScreenPoint(Vector3(box.min)).xy();
    Vector2 max = camera.WorldToScreenPoint(Vector3(box.max)).xy();
    EXPECT_GE(min.x, 0) << box.what << " " << where;
    EXPECT_GE(min.y, 0) << box.what << " " << where;
    EXPECT_LE(max.x, width) << box.what << " " << where;
    EXPECT_LE(max.y, height) << box.what << " " << where;
    for (const Rect& r : ui) EXPECT_FALSE(Overlap(r, min, max)) << box.what << " " << where;
  }
  // Centred across the view.
  Vector2 left = camera.WorldToScreenPoint({0, 0, 0}).xy();
  Vector2 right = camera.WorldToScreenPoint({float(level.width), 0, 0}).xy();
  EXPECT_NEAR(left.x, width - right.x, 1) << where;
}

std::string Where(int number, Shape shape) {
  return "on level " + std::to_string(number) + " at " + std::to_string(shape.width) + "x" +
         std::to_string(shape.height);
}

class LevelFramingTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelFramingTest, TheWholeStageIsInViewAndClearOfTheUiOnEveryShape) {
  int number = GetParam();
  for (Shape shape : kShapes) {
    Harness h;
    h.engine.SetScreenSize(shape.width, shape.height);
    h.Do("scene " + std::to_string(number) + "\nframes 1");
    ExpectFramed(h, number, Where(number, shape));
  }
}

TEST_P(LevelFramingTest, AResizedWindowIsFramedAgainOnTheNextFrame) {
  int number = GetParam();
  Harness h;
  h.engine.SetScreenSize(600, 800);
  h.Do("scene " + std::to_string(number) + "\nframes 1");
  for (Shape shape : {Shape{450, 1050}, Shape{300, 800}, Shape{600, 800}}) {
    h.engine.SetScreenSize(shape.width, shape.height);
    h.Do("frames 1");
    ExpectFramed(h, number, "resized " + Where(number, shape));
  }
}

TEST_P(LevelFramingTest, TheFallbackCellIsFreeAir) {
  content::LevelDefinition level = LevelNumber(GetParam());
  EXPECT_EQ(level.At(content::kTileFallbackCell), content::symbol::kEmpty);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFramingTest,
                         ::testing::ValuesIn(testsupport::ShippedLevelNumbers()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// Zoomed in on at the end of a run, the runner is shown low in the view but never behind the
// Play button or the element buttons.
TEST(LevelFraming, TheRunnerZoomedInOnAfterADeathStandsAboveTheBottomUi) {
  for (Shape shape : kShapes) {
    Harness h;
    h.engine.SetScreenSize(shape.width, shape.height);
    // Level 1 played with no tile: the runner walks into the spikes.
    h.Do("scene 1\nframes 1\nclick btnPlay\nseconds 2");
    auto& runner = h.Find<game::PlayerAnimController>();
    ASSERT_TRUE(runner.dieBySpike) << Where(1, shape);
    WorldBox body = ColliderBox("the runner", h.Object("Player"));
    Camera& camera = *Camera::main();
    Vector2 feet = camera.WorldToScreenPoint(Vector3(body.min)).xy();
    Vector2 head = camera.WorldToScreenPoint(Vector3(body.max)).xy();
    auto& play = static_cast<RectTransform&>(h.Object("btnPlay").transform());
    EXPECT_GE(feet.y, play.screenRect().max().y) << Where(1, shape);
    EXPECT_LE(head.y, static_cast<float>(shape.height)) << Where(1, shape);
    EXPECT_LT(feet.y, shape.height * 0.5f) << "still low in the view " << Where(1, shape);
  }
}

// A stage lower than the fallback cell grows to take it in: on a short, narrow level it lies
// two rows above the stage's top.
TEST(LevelFallback, AShortStageIsFramedWithTheFallbackCellAboveIt) {
  for (Shape shape : kShapes) {
    Harness h;
    leveltest::RegisterLevel(h, std::to_string(kSmallLevelNumber), kSmallLevel);
    h.engine.SetScreenSize(shape.width, shape.height);
    h.Do("scene " + std::to_string(kSmallLevelNumber) + "\nframes 1");
    ExpectFramed(h, kSmallLevelNumber, Where(kSmallLevelNumber, shape));
  }
}

// The content's fallback cell is the one the tile itself goes to.
TEST(LevelFallback, APadLetGoOnTheLedgeLandsOnTheFallbackCell) {
  Harness h;
  h.Do("scene 9\nframes 2\nmove 9.5 2.5\nframes 1\nclick btnBounce\nframes 1");
  h.Do("press 9.5 2.5\nframes 1\nrelease\nframes 1");
  std::vector<game::DragDropTile*> tiles = FindObjectsOfType<game::DragDropTile>();
  ASSERT_EQ(tiles.size(), 1u);
  Cell fallback = content::kTileFallbackCell;
  EXPECT_EQ(tiles[0]->transform().position(), Vector3(fallback.column, fallback.row, 0));
}

}  // namespace
