#pragma once
// Registers a level written inline as a scene of the harness, under a number past the shipped
// levels (the level controller reads the scene name as a number).

#include <gtest/gtest.h>

#include <string>

#include "content/level_format/level_file.h"
#include "content/stage/level_builder.h"
#include "tests/support/harness.h"

namespace leveltest {

inline void RegisterLevel(testsupport::Harness& h, const std::string& name,
                          const std::string& text) {
  content::LevelParseResult parsed = content::ParseLevel(text, "inline.txt");
  if (!parsed.level) {
    ADD_FAILURE() << parsed.ErrorText();
    return;
  }
  h.engine.RegisterScene(name, [level = *parsed.level] { content::BuildLevel(level); });
}

// How many times a sound was started in the sounds of a report.
inline int PlayCount(const nlohmann::json& report, const std::string& clip) {
  int count = 0;
  for (const auto& sound : report["sounds"]) {
    if (sound["event"] == "play" && sound["clip"] == clip) ++count;
  }
  return count;
}

}  // namespace leveltest
