#pragma once
// Winning a shipped level as a player does: its solution's tiles laid by pointer, then Play,
// then frames until the runner reaches the cat.

#include <gtest/gtest.h>

#include <string>

#include "content/level_format/level_file.h"
#include "game/level/player_anim_controller.h"
#include "game/results/win_controller.h"
#include "tests/support/harness.h"
#include "tools/levelcheck/placement.h"
#include "tools/levelcheck/pointer_replay.h"

namespace wintest {

// Plays level n until its win sequence has begun (the runner shows "win"), one frame of
// `frameTime` at a time, so the frame the win began in is the last one run.
inline void PlayToWin(testsupport::Harness& h, int level, float frameTime = 1.0f / 60) {
  std::string path = content::ShippedLevelFiles().at(level - 1);
  std::string error;
  auto solution = levelcheck::LoadSolution(levelcheck::SolutionPathFor(path), error);
  ASSERT_TRUE(solution) << error;
  h.Do(levelcheck::PointerScript(std::to_string(level), *solution));
  std::string frame = "frames 1 " + std::to_string(frameTime);
  for (int i = 0; i < 60 * 60; ++i) {
    h.Do(frame);
    auto* runner = engine::FindObjectOfType<game::PlayerAnimController>();
    ASSERT_TRUE(runner);
    ASSERT_FALSE(runner->isDie) << "the runner died on level " << level;
    if (runner->currentState == "win") return;
  }
  FAIL() << "level " << level << " was not won";
}

inline game::WinController& WinScreen(testsupport::Harness& h) {
  return h.Find<game::WinController>();
}

inline std::string CoinLabel(testsupport::Harness& h) { return WinScreen(h).txtCoins->text; }

}  // namespace wintest
