#include <gtest/gtest.h>

#include <functional>

#include "content/stage/test_stage.h"
#include "game/level/player_anim_controller.h"
#include "tests/support/harness.h"

namespace {

// Hashes the runner's path over a run: every position and state, frame by frame.
size_t RunHash() {
  testsupport::Harness h;
  h.engine.RegisterScene("101", content::BuildTestStage);  // past the shipped levels
  h.Do(
      "scene 101\nmove 1.5 0.5\nframes 1\nclick btnBox\nframes 1\npress 1.5 0.5\nframes 1\n"
      "release\nclick btnPlay");
  size_t hash = 0;
  auto mix = [&](size_t v) { hash ^= v + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
  for (int frame = 0; frame < 600; ++frame) {
    h.Do("frames 1");
    auto& runner = h.Find<game::PlayerAnimController>();
    engine::Vector3 p = runner.transform().position();
    mix(std::hash<float>{}(p.x));
    mix(std::hash<float>{}(p.y));
    mix(std::hash<std::string>{}(runner.currentState));
  }
  return hash;
}

TEST(Determinism, TheSameRunTakesTheSamePathEveryTime) { EXPECT_EQ(RunHash(), RunHash()); }

}  // namespace
