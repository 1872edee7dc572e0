// The arrow at the runner's feet that says which way it will walk, until Play.

#include "game/level/facing_arrow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/level/player_anim_controller.h"
#include "tests/content/levels/level_scene.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

struct Start {
  const char* name;
  const char* level;
  bool facesRight;
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class FacingArrowTest : public ::testing::TestWithParam<Start> {
 protected:
  FacingArrowTest() {
    // The level must be registered before the scene command can load it by name; the two frames
    // let it start up before a test looks for the arrow.
    leveltest::RegisterLevel(h, "301", GetParam().level);
    h.Do("scene 301\nframes 2");
  }
  // Found afresh each time: a retry builds the level anew.
  GameObject* Arrow() { return GameObject::Find("FacingArrow"); }
  // Checks the arrow stands beside the runner's feet on the side it faces, pointing that way.
  void ExpectPointingTheRunnersWay() {
    GameObject* arrow = Arrow();
    // A fatal assertion returns from this helper only, not from the calling test; here it keeps a
    // missing arrow from being dereferenced below.
    ASSERT_NE(arrow, nullptr) << "shown before Play";
    auto& runner = h.Find<game::PlayerAnimController>();
    // Guards the case itself: if the level text had not turned the runner as the table says, the
    // arrow checks after it would prove nothing.
    ASSERT_EQ(runner.moveForward, GetParam().facesRight);
    EXPECT_EQ(arrow->GetComponent<game::FacingArrow>()->pointsRight(), GetParam().facesRight);
    const Vector3 feet = runner.transform().position();
    const Vector3 at = arrow->transform().position();
    EXPECT_EQ(at.x > feet.x, GetParam().facesRight) << "ahead of the runner, not behind";
    EXPECT_NEAR(at.y, feet.y, 0.5f) << "at its feet";
    // The arrow's shape points up; a quarter turn clockwise lays it pointing right.
    const Vector3 tip = arrow->transform().up();
    // For a runner facing right, the up vector (0, 1) turned a quarter clockwise becomes (1, 0),
    // so x is 1; the opposite turn gives -1.
    EXPECT_NEAR(tip.x, GetParam().facesRight ? 1.0f : -1.0f, 1e-4f);
    EXPECT_TRUE(arrow->GetComponents<Collider2D>().empty()) << "it must touch nothing";
  }
  Harness h;
};

TEST_P(FacingArrowTest, PointsTheRunnersWayUntilPlayAndAgainAfterARetry) {
  ExpectPointingTheRunnersWay();
  // Checked again after a wait, so an arrow that shows only briefly at the start of the level
  // would fail.
  h.Do("frames 30");
  ExpectPointingTheRunnersWay();
  h.Do("click btnPlay\nframes 1");
  EXPECT_EQ(Arrow(), nullptr) << "gone from Play on";
  // Looks again well into the run, in case the arrow comes back while the runner walks.
  h.Do("seconds 1");
  EXPECT_EQ(Arrow(), nullptr);
  h.Do("click btnReset\nframes 3");
  // Makes sure the retry really ended the run, since the arrow belongs only to a runner that has
  // not started.
  ASSERT_EQ(h.Report()["runner"]["isMoving"], false);
  ExpectPointingTheRunnersWay();
}

// The two grids mirror each other: the runner stands in column 3 facing right with the cat in
// column 8, then in column 8 facing left with the cat in column 3.
INSTANTIATE_TEST_SUITE_P(BothWays, FacingArrowTest,
                         ::testing::Values(Start{"Right",
                                                 "coins: 100\nstock: box 1\ngrid:\n"
                                                 "#..........#\n"
                                                 "#..>....@..#\n"
                                                 "############\n",
                                                 true},
                                           Start{"Left",
                                                 "coins: 100\nstock: box 1\ngrid:\n"
                                                 "#..........#\n"
                                                 "#..@....<..#\n"
                                                 "############\n",
                                                 false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
