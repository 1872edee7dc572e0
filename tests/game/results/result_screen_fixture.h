#pragma once
// A shipped level, for driving the win and lose panels' buttons directly, and what a report
// says of the music.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/fade_scene_controller.h"
#include "platform/engine.h"
#include "tests/support/harness.h"

namespace wintest {

class ResultScreenTest : public ::testing::Test {
 protected:
  float FadeAlpha() {
    auto* fade = game::FadeSceneController::instance.get();
    return fade ? fade->pnlFadeScene->color.a : 0;
  }
  // The music's mute changes since the last report, true for muted.
  std::vector<bool> MuteChanges() {
    nlohmann::json report = h.Report();
    std::vector<bool> changes;
    for (const auto& s : report["sounds"]) {
      if (s["event"] == "mute") changes.push_back(s["mute"]);
    }
    return changes;
  }
  std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

  testsupport::Harness h;
};

}  // namespace wintest
