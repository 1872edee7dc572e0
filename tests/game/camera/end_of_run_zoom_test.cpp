// The runner's end-of-run sequences turn the level's virtual camera to it and zoom in: on a
// death by spikes, electricity or a saw, and when a win begins; never on a fall.

#include <gtest/gtest.h>

#include <functional>

#include "content/scenes/test_stage.h"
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

TEST_P(EndOfRunZoomTest, ZoomsInOnTheRunnerForEveryEndButAFall) {
  const EndCase& c = GetParam();
  h.Do("teleport Player " + std::to_string(c.startX) + " 0\nframes 1");
  float fittedSize = vcam().lens.orthographicSize;
  h.Do("click btnPlay");
  bool ended = false;
  for (int frame = 0; frame < 4 * 60 && !ended; ++frame) {
    h.Do("frames 1");
    ended = runner().*c.flag;
  }
  ASSERT_TRUE(ended) << c.name;
  h.Do("frames 1");  // the end-of-run branch runs on the next physics step
  Transform* expected =
      c.zooms ? &runner().transform() : &GameObject::FindWithTag("Grid")->transform();
  EXPECT_EQ(vcam().follow.get(), expected) << c.name;
  EXPECT_EQ(vcam().lookAt.get(), expected) << c.name;
  EXPECT_FLOAT_EQ(vcam().framing.screenY, c.zooms ? 0.8f : vcam().framing.screenY) << c.name;
  h.Do("seconds 1.1");
  // The shipped curve ends the zoom a little over half way in.
  EXPECT_NEAR(vcam().lens.orthographicSize / fittedSize, c.zooms ? 0.55f : 1.0f, 1e-3f) << c.name;
  if (c.zooms && c.flag != &PlayerAnimController::isWin) {
    // The runner itself is framed, not the point beside it that framed the stage.
    EXPECT_FLOAT_EQ(vcam().transform().position().x, runner().transform().position().x) << c.name;
  }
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
