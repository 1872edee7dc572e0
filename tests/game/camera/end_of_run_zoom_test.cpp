// The runner's end-of-run sequences turn the level's camera to it and zoom in: on a death by
// spikes, electricity or a saw, and when a win begins; never on a fall.

#include <gtest/gtest.h>

#include <functional>

#include "content/stage/test_stage.h"
#include "game/level/player_anim_controller.h"
#include "platform/vcam.h"
#include "tests/support/harness.h"

using namespace engine;
using game::PlayerAnimController;
using testsupport::Harness;

namespace {

struct EndCase {
  const char* name;
  float startX;  // on the test stage: spikes at 13, a saw at 16, electricity at 19, a gap from 9
  bool zooms;
  bool PlayerAnimController::*flag;
};

class EndOfRunZoomTest : public ::testing::TestWithParam<EndCase> {
 protected:
  EndOfRunZoomTest() {
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.Do("scene 101");
  }
  PlayerAnimController& runner() { return h.Find<PlayerAnimController>(); }
  VirtualCamera& vcam() { return h.Find<VirtualCamera>(); }
  Harness h;
};

// What the screen shows, read through the main camera that draws it: the zoom turns it to the
// runner and shows the runner low in the view, swinging over rather than cutting; a fall leaves
// the whole stage in view.
TEST_P(EndOfRunZoomTest, ZoomsInOnTheRunnerForEveryEndButAFall) {
  const EndCase& c = GetParam();
  h.Do("teleport Player " + std::to_string(c.startX) + " 0\nframes 1");
  Camera& main = *Camera::main();
  float fittedSize = main.orthographicSize;
  Vector3 framingTheStage = main.transform().position();
  h.Do("click btnPlay");
  bool ended = false;
  for (int frame = 0; frame < 4 * 60 && !ended; ++frame) {
    h.Do("frames 1");
    ended = runner().*c.flag;
  }
  ASSERT_TRUE(ended) << c.name;
  Vector3 beforeTheEnd = main.transform().position();
  h.Do("frames 1");  // the end-of-run branch runs on the next physics step
  Transform* expected =
      c.zooms ? &runner().transform() : &GameObject::FindWithTag("Grid")->transform();
  EXPECT_EQ(vcam().follow.get(), expected) << c.name;
  EXPECT_EQ(vcam().lookAt.get(), expected) << c.name;
  float jump = (main.transform().position() - beforeTheEnd).xy().magnitude();
  EXPECT_LT(jump, 0.01f * 2 * fittedSize) << c.name << ": the camera cut to the runner";

  h.Do("seconds 1.1");
  float height = static_cast<float>(Screen::height());
  if (!c.zooms) {
    EXPECT_FLOAT_EQ(main.orthographicSize, fittedSize) << c.name;
    EXPECT_NEAR(main.transform().position().x, framingTheStage.x, 1e-4f) << c.name;
    EXPECT_NEAR(main.transform().position().y, framingTheStage.y, 1e-4f) << c.name;
    return;
  }
  // The shipped curve ends the zoom a little over half way in.
  EXPECT_NEAR(main.orthographicSize / fittedSize, 0.55f, 1e-3f) << c.name;
  Vector3 shown = main.WorldToScreenPoint(runner().transform().position());
  EXPECT_NEAR(shown.x, Screen::width() / 2.0f, 1) << c.name << ": the runner is centred";
  EXPECT_GT(shown.y, 0.1f * height) << c.name;
  EXPECT_LT(shown.y, 0.4f * height) << c.name << ": the runner shows in the lower part";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndOfRunZoomTest,
    ::testing::Values(EndCase{"spike", 12, true, &PlayerAnimController::dieBySpike},
                      EndCase{"saw", 15, true, &PlayerAnimController::dieBySaw},
                      EndCase{"electric", 18, true, &PlayerAnimController::dieByElectro},
                      EndCase{"fall", 8, false, &PlayerAnimController::dieFall},
                      EndCase{"win", 20.6f, true, &PlayerAnimController::isWin}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
