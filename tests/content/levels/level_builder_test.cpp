/*
 * Builds stages from level text and level files through the engine harness, then finds the objects
 * by tag, name or component and compares them with the cells they came from. A scene is registered
 * under a number, a script command opens it, and at least one frame runs before anything is looked
 * at. The cell at column c and row r spans c to c + 1 and r to r + 1 in the world, so expected
 * positions can be read off the grids. Broken files must lead to a message screen, and shipped
 * levels must keep their empty cells clear of the UI.
 */
#include "content/stage/level_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "content/stage/characters.h"
#include "game/level/bounce_controller.h"
#include "game/level/element_btn_controller.h"
#include "game/level/player_anim_controller.h"
#include "game/level/portal.h"
#include "game/level/scene_game_play_controller.h"
#include "platform/engine/particles.h"
#include "tests/content/levels/level_scene.h"
#include "tests/support/shipped_levels.h"

using namespace engine;
using testsupport::Harness;

namespace {

// One of everything: rows 0 (bottom) to 4.
constexpr const char* kEverything =
    "coins: 321\n"
    "stock: box 2, steel 1, bounce 3\n"
    "tutorial: First hint\n"
    "tutorialStep2: Second hint\n"
    "grid:\n"
    "#...........#\n"
    "#.B.......b.#\n"
    "###.......###\n"
    "#..>A^*!_a@.#\n"
    "#############\n";

// GoogleTest makes a new fixture for each test, so the level is built anew each time and a test
// may change the stage, as the tutorial test does, without touching the others.
class LevelBuilderTest : public ::testing::Test {
 protected:
  LevelBuilderTest() {
    leveltest::RegisterLevel(h, "201", kEverything);
    h.Do("scene 201\nframes 1");
  }
  std::vector<GameObject*> Tagged(const char* tag) {
    return GameObject::FindGameObjectsWithTag(tag);
  }
  // An object with the tag must exist: the result of the lookup is dereferenced at once.
  Vector3 At(const char* tag) { return GameObject::FindWithTag(tag)->transform().position(); }
  Harness h;
};

TEST_F(LevelBuilderTest, TheRunnerAndTheCatStandOnTheirCells) {
  auto& runner = h.Find<game::PlayerAnimController>();
  EXPECT_EQ(runner.tag(), "Player");
  // The '>' is in column 3, so the runner's middle is at 3 + 0.5. Row 1 starts at height 1, the
  // top of the floor, which is where the feet belong.
  EXPECT_EQ(runner.transform().position().x, 3.5f);
  EXPECT_NEAR(runner.transform().position().y, 1, 0.02f);  // resting on the ground's skin
  EXPECT_TRUE(runner.moveForward);
  EXPECT_EQ(runner.coinsGet, 321);
  EXPECT_EQ(At("cat"), Vector3(10.5f, 1, 0));
}

TEST_F(LevelBuilderTest, HazardsAndPadsCarryTheTagsTheRunnerKnows) {
  struct Expect {
    const char* tag;
    Vector2 center;
    bool trigger;
  };
  // All four stand in row 1, in columns 5 to 8, hence x from 5.5 to 8.5, while the height of the
  // centre depends on the kind. Spikes and electrics are triggers; the saw and the pad are solid
  // colliders.
  for (Expect e : {Expect{"Spike", {5.5f, 1.25f}, true}, Expect{"Saw", {6.5f, 1.5f}, false},
                   Expect{"Elec", {7.5f, 1.5f}, true}, Expect{"Bounce", {8.5f, 1.15f}, false}}) {
    // Has to stop the test on a wrong count, as the next line takes element 0.
    ASSERT_EQ(Tagged(e.tag).size(), 1u) << e.tag;
    GameObject& object = *Tagged(e.tag)[0];
    EXPECT_EQ(object.transform().position().xy(), e.center) << e.tag;
    EXPECT_EQ(object.GetComponent<BoxCollider2D>()->isTrigger(), e.trigger) << e.tag;
  }
  EXPECT_NE(Tagged("Bounce")[0]->GetComponent<game::BounceController>(), nullptr);
  ASSERT_EQ(Tagged("Respawn").size(), 1u);
  EXPECT_LT(At("Respawn").y, 0);  // the fall zone lies under the stage
}

TEST_F(LevelBuilderTest, EachPortalPairHasItsOwnTagsAndFindsItsPartner) {
  struct Expect {
    const char* tag;
    Vector3 feet;
    const char* partner;
  };
  // The pair A and a gets the orange and blue tags, the pair B and b gets p1 and p2. The second
  // pair is in row 3, so its feet are at height 3, and 'b' in column 10 gives x = 10.5.
  for (Expect e : {Expect{"portalOrange", {4.5f, 1, 0}, "portalBlue"},
                   Expect{"portalBlue", {9.5f, 1, 0}, "portalOrange"},
                   Expect{"p1", {2.5f, 3, 0}, "p2"}, Expect{"p2", {10.5f, 3, 0}, "p1"}}) {
    ASSERT_EQ(Tagged(e.tag).size(), 1u) << e.tag;
    auto* portal = Tagged(e.tag)[0]->GetComponent<game::Portal>();
    ASSERT_NE(portal, nullptr) << e.tag;
    EXPECT_EQ(portal->transform().position(), e.feet) << e.tag;
    EXPECT_TRUE(portal->GetComponent<BoxCollider2D>()->isTrigger());
    // Compares addresses: the destination must be the partner's own transform, and one that merely
    // has the same position would not do.
    EXPECT_EQ(portal->destination.get(), &GameObject::FindWithTag(e.partner)->transform()) << e.tag;
    EXPECT_TRUE(portal->particleUsePortal) << e.tag;
  }
}

TEST_F(LevelBuilderTest, GroundRowsBecomeAsFewBlocksAsTheirRunsAllow) {
  // Seven is 1 floor, 2 walls in row 1, 2 ledges of three cells in row 2, and 2 walls that each
  // cover rows 3 and 4. The wider runs of row 2 keep the walls below it from joining those above.
  std::vector<GameObject*> ground = Tagged("Ground");
  // The floor; at each side the wall beside the runner's row, the ledge's row, and the two rows
  // above it as one block (their runs line up).
  ASSERT_EQ(ground.size(), 7u);
  for (GameObject* g : ground) EXPECT_EQ(g->layer(), content::kGroundLayer);
  // The blocks share one tag, so the floor is picked out by its size of 13 columns by 1 row. Its
  // centre is then 13 / 2 and 1 / 2.
  auto floor = std::find_if(ground.begin(), ground.end(), [](GameObject* g) {
    return g->GetComponent<BoxCollider2D>()->size() == Vector2(13, 1);
  });
  ASSERT_NE(floor, ground.end());
  EXPECT_EQ((*floor)->transform().position().xy(), Vector2(6.5f, 0.5f));
}

TEST_F(LevelBuilderTest, TheLevelHasItsControllerGridCameraAndElementButtons) {
  EXPECT_NE(GameObject::FindWithTag("Grid")->GetComponent<Grid>(), nullptr);
  ASSERT_NE(Camera::main(), nullptr);
  auto& controller = h.Find<game::SceneGamePlayController>();
  EXPECT_TRUE(controller.btnPlay);
  EXPECT_EQ(controller.playerAI.get(), &h.Find<game::PlayerAnimController>());
  ASSERT_NE(GameObject::FindWithTag("cvElement"), nullptr);
  // The counts repeat the stock line of the level, so a button wired to another tile's stock would
  // show here.
  for (auto [name, stock] :
       {std::pair{"btnBox", 2}, std::pair{"btnSteel", 1}, std::pair{"btnBounce", 3}}) {
    EXPECT_EQ(h.Object(name).GetComponent<game::ElementBtnController>()->counterPress, stock);
  }
}

TEST_F(LevelBuilderTest, TheTutorialHintMovesOnWhenASteelBlockIsMade) {
  GameObject* panel = GameObject::FindWithTag("pnlTutorial");
  ASSERT_NE(panel, nullptr);
  // The hint is the first child of the panel's first child. It is read only before Play is
  // clicked, after which the panel can no longer be found.
  GameObject& hint = panel->transform().GetChild(0).GetChild(0).gameObject();
  ASSERT_NE(hint.GetComponent<Animator>(), nullptr);
  EXPECT_EQ(hint.GetComponent<Text>()->text, "First hint");
  // The click on the button must be enough to move the hint on: the step is checked before any
  // press in the stage.
  h.Do("move 5.5 3.5\nframes 1\nclick btnSteel\nframes 2");
  EXPECT_EQ(hint.GetComponent<Animator>()->currentState(), "step2");
  EXPECT_EQ(hint.GetComponent<Text>()->text, "Second hint");
  h.Do("press 5.5 3.5\nframes 1\nrelease\nframes 1\nclick btnPlay");
  EXPECT_EQ(GameObject::FindWithTag("pnlTutorial"), nullptr);  // Play hides it
}

TEST(LevelBuilder, ALevelWithoutATutorialHasNoPanel) {
  Harness h;
  leveltest::RegisterLevel(h, "202",
                           "coins: 1\nstock: box 1\ngrid:\n#......#\n#>...@.#\n########\n");
  h.Do("scene 202\nframes 1");
  EXPECT_EQ(GameObject::FindWithTag("pnlTutorial"), nullptr);
  EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
}

// The element buttons a level gives tiles on stand centred as a group, in the order box, steel,
// bounce: one alone is in the middle, never left in a corner slot.
TEST(LevelBuilder, TheElementButtonsShownStandCentredAsAGroup) {
  // The fourth stock names bounce before box and gives steel a count of 0. The order in the file
  // must not decide the order on the screen, and a tile with no count gets no button.
  struct Case {
    const char* stock;
    std::vector<const char*> shown;
  } cases[] = {{"box 1", {"btnBox"}},
               {"bounce 2", {"btnBounce"}},
               {"box 1, bounce 1", {"btnBox", "btnBounce"}},
               {"steel 0, bounce 1, box 3", {"btnBox", "btnBounce"}},
               {"box 1, steel 1, bounce 1", {"btnBox", "btnSteel", "btnBounce"}}};
  int scene = 210;
  for (const Case& c : cases) {
    // Each stock has its own harness, which ends before the next one begins, so a button of one
    // level cannot be found while another is tested.
    Harness h;
    std::string name = std::to_string(scene++);
    leveltest::RegisterLevel(
        h, name,
        std::string("coins: 1\nstock: ") + c.stock + "\ngrid:\n#......#\n#>...@.#\n########\n");
    h.Do("scene " + name + "\nframes 1");
    std::vector<float> xs;
    // The buttons are looked up in their order on the screen, so the positions collected in xs
    // must come out rising.
    for (const char* button : {"btnBox", "btnSteel", "btnBounce"}) {
      GameObject* object = GameObject::Find(button);
      bool expected =
          std::find(c.shown.begin(), c.shown.end(), std::string_view(button)) != c.shown.end();
      EXPECT_EQ(object != nullptr, expected) << c.stock << ": " << button;
      if (object)
        xs.push_back(static_cast<RectTransform&>(object->transform()).screenRect().center().x);
    }
    // Guards front() and back() below, which need at least one element.
    ASSERT_EQ(xs.size(), c.shown.size()) << c.stock;
    // The point halfway between the first and the last button must be the middle of the screen.
    // With a single button both ends are the same value, so that button itself must be in the
    // middle.
    EXPECT_NEAR((xs.front() + xs.back()) / 2, Screen::width() / 2.0f, 0.5f) << c.stock;
    // A single button skips this loop. For more, the signed difference checks both the gap and the
    // order from left to right.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i] - xs[i - 1], 50) << c.stock;
  }
}

// A level file with problems, written to a temporary folder for the test.
class BrokenLevelTest : public ::testing::Test {
 protected:
  BrokenLevelTest() {
    // The name of the running test is part of the folder's name, which keeps the tests of this
    // fixture out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("pawpath-broken-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  ~BrokenLevelTest() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& text) {
    std::string path = (dir_ / "level7.txt").string();
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the caller gets the path.
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(BrokenLevelTest, LogsEachErrorAndShowsAMessageInsteadOfTheStage) {
  std::string path = Write("coins: 1\nstock: box 1\ngrid:\n#......#\n#>..%@.#\n########\n");
  Harness h;
  h.engine.RegisterScene("207", [path] { content::BuildLevelScene(path); });
  h.Do("scene 207\nframes 10");
  EXPECT_TRUE(h.log.Contains(path + ":5:5: unknown symbol '%'"));
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  GameObject* message = GameObject::Find("Text");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetComponent<Text>()->text, "This level could not be loaded.");
  // Nothing on the safe screen fails frame after frame.
  int errors = 0;
  // Adds 1 for each line at error level. Ten frames have run by now, so an error repeated in each
  // frame would push the sum above 1.
  for (const LogLine& line : h.log.lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST_F(BrokenLevelTest, AMissingFileShowsTheSameMessage) {
  Harness h;
  // The folder exists but this file is never written, so opening it is what fails.
  std::string path = (dir_ / "gone.txt").string();
  h.engine.RegisterScene("208", [path] { content::BuildLevelScene(path); });
  h.Do("scene 208\nframes 3");
  EXPECT_TRUE(h.log.Contains(path + ": cannot open the level file"));
  EXPECT_NE(GameObject::Find("Message"), nullptr);
}

class ShippedLevelLayoutTest : public ::testing::TestWithParam<int> {};

// The player must be able to reach every empty cell: none lies under a button or panel.
TEST_P(ShippedLevelLayoutTest, EveryEmptyCellIsClearOfTheUi) {
  int number = GetParam();
  Harness h;
  h.Do("scene " + std::to_string(number) + "\nframes 2");
  content::LevelParseResult parsed =
      content::LoadLevelFile(content::ShippedLevelFiles()[number - 1]);
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  const content::LevelDefinition& level = *parsed.level;
  Camera& camera = *Camera::main();
  for (int r = 0; r < level.height; ++r) {
    for (int c = 0; c < level.width; ++c) {
      if (level.At({c, r}) != content::symbol::kEmpty) continue;
      // Half a cell is added on both axes to test the centre of the cell, in screen coordinates as
      // the UI raycast expects them.
      Vector2 screen = camera.WorldToScreenPoint({c + 0.5f, r + 0.5f, 0}).xy();
      EXPECT_GT(screen.x, 0);
      EXPECT_LT(screen.x, Screen::width());
      Graphic* over = EventSystem::RaycastUi(screen);
      // GoogleTest evaluates the streamed message only when the expectation fails, and then over
      // is not null, so its name can be read here.
      EXPECT_EQ(over, nullptr) << "cell " << c << " " << r << " lies under "
                               << over->gameObject().name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelLayoutTest,
                         ::testing::ValuesIn(testsupport::ShippedLevelNumbers()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
