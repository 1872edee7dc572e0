// The runner's path through each shipped level is pinned: its solution is replayed as a player
// would, and the runner's position and state after every physics step from Play on are compared
// with tests/goldens/levels/levelN.path.txt. A change that moves the runner, however slightly,
// names the level and the first step that differs. Set PAWPATH_PIN_PATHS=1 to write the pins
// afresh after a change meant to move the runner (tests/goldens/levels/README.md).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_format/level_file.h"
#include "game/level/player_anim_controller.h"
#include "platform/files.h"
#include "platform/services.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/placement.h"

using namespace engine;

namespace {

// After the run ends, the win or death sequence's first steps are part of the path too.
constexpr int kStepsAfterTheEnd = 25;
constexpr int kMaxSteps = 60 * 50;  // a minute of physics steps

// One physics step: "STEP X Y STATE", with the position written so it reads back exactly.
std::string StepLine(int step, Vector3 p, const std::string& state) {
  char line[96];
  std::snprintf(line, sizeof line, "%d %.9g %.9g %s", step, p.x, p.y, state.c_str());
  return line;
}

// FNV-1a over the step lines: the same on every machine, unlike std::hash.
std::string PathHash(const std::vector<std::string>& steps) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const std::string& line : steps) {
    for (char c : line + "\n") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ull;
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Places the solution's tiles by pointer, presses Play and steps the physics one step a frame.
std::vector<std::string> ReplayPath(int level, const levelcheck::Placement& solution) {
  testsupport::Harness h;
  h.Do("scene " + std::to_string(level) + "\nframes 5");
  for (const levelcheck::Tile& tile : solution) {
    std::ostringstream at;
    at << tile.cell.column + 0.5f << " " << tile.cell.row + 0.5f;
    h.Do("move " + at.str() + "\nframes 1\nclick " + std::string(levelcheck::ButtonOf(tile.kind)) +
         "\nframes 1\npress " + at.str() + "\nframes 1\nrelease\nframes 1");
  }
  h.Do("click btnPlay");
  std::vector<std::string> steps;
  int endedAt = -1;
  for (int step = 1; step <= kMaxSteps; ++step) {
    h.Do("frames 1 0.02");  // exactly one physics step
    auto& runner = h.Find<game::PlayerAnimController>();
    steps.push_back(StepLine(step, runner.transform().position(), runner.currentState));
    if (endedAt < 0 && (runner.isWin || runner.isDie)) endedAt = step;
    if (endedAt >= 0 && step - endedAt >= kStepsAfterTheEnd) break;
  }
  return steps;
}

// The pins are the tests' own: they stay in the source tree and never ship with the levels.
std::string PinPathFor(const std::string& levelFile) {
  std::string level = std::filesystem::path(levelFile).stem().string();
  return testsupport::SourceGoldensDir() + "/levels/" + level + ".path.txt";
}

std::string PinText(const std::string& levelFile, const std::vector<std::string>& steps) {
  std::string name = std::filesystem::path(levelFile).stem().string();
  std::string text = "// The runner's path when " + name +
                     ".solution.txt is replayed: one physics step a line from Play on,\n"
                     "// STEP X Y STATE. Rewritten on purpose with PAWPATH_PIN_PATHS=1 (see "
                     "README.md).\n"
                     "hash " +
                     PathHash(steps) + "\n";
  for (const std::string& line : steps) text += line + "\n";
  return text;
}

struct Pin {
  std::string hash;
  std::vector<std::string> steps;
};

std::optional<Pin> ReadPin(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  Pin pin;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("//") || line.empty()) continue;
    if (line.starts_with("hash ")) {
      pin.hash = line.substr(5);
    } else {
      pin.steps.push_back(line);
    }
  }
  return pin;
}

// "step 57: now '57 4.1 1 run', pinned '57 4.08 1 run'", or the step where one path ends early.
std::string FirstDifference(const std::vector<std::string>& now,
                            const std::vector<std::string>& pinned) {
  for (size_t i = 0; i < std::max(now.size(), pinned.size()); ++i) {
    std::string a = i < now.size() ? now[i] : "(the run has ended)";
    std::string b = i < pinned.size() ? pinned[i] : "(the run had ended)";
    if (a != b) return "step " + std::to_string(i + 1) + ": now '" + a + "', pinned '" + b + "'";
  }
  return "no step differs; only the hash line";
}

bool Repinning() {
  const char* flag = std::getenv("PAWPATH_PIN_PATHS");
  return flag && std::string(flag) == "1";
}

class RunnerPathTest : public ::testing::TestWithParam<std::string> {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  void SetUp() override { Debug::SetTerminalEnabled(false); }
};

TEST_P(RunnerPathTest, TheSolutionsReplayFollowsThePinnedPathStepByStep) {
  const std::string& file = GetParam();
  std::string error;
  std::optional<levelcheck::Placement> solution =
      levelcheck::LoadSolution(levelcheck::SolutionPathFor(file), error);
  ASSERT_TRUE(solution) << error;
  std::vector<std::string> steps = ReplayPath(levelcheck::LevelNumberOf(file), *solution);
  ASSERT_EQ(ReplayPath(levelcheck::LevelNumberOf(file), *solution), steps)
      << "two replays in one process differ: the run is not deterministic";

  std::string pinPath = PinPathFor(file);
  if (Repinning()) {
    ASSERT_TRUE(Files::WriteAtomic(pinPath, PinText(file, steps))) << pinPath;
    std::cout << "pinned " << steps.size() << " steps to " << pinPath << "\n";
    return;
  }
  std::optional<Pin> pin = ReadPin(pinPath);
  ASSERT_TRUE(pin) << "no " << pinPath << ": run with PAWPATH_PIN_PATHS=1 to write it";
  std::string name = std::filesystem::path(file).stem().string();
  EXPECT_EQ(pin->hash, PathHash(pin->steps)) << pinPath << " was edited by hand";
  EXPECT_EQ(PathHash(steps), pin->hash)
      << name << ": the runner's path moved, first at " << FirstDifference(steps, pin->steps)
      << ". If the change is meant to move the runner, run with PAWPATH_PIN_PATHS=1 and review "
         "the diff of "
      << pinPath;
}

INSTANTIATE_TEST_SUITE_P(Levels, RunnerPathTest, ::testing::ValuesIn(content::ShippedLevelFiles()),
                         [](const auto& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

TEST(RunnerPath, TheFirstDifferingStepIsNamed) {
  EXPECT_EQ(FirstDifference({"1 0 0 run", "2 1 0 run"}, {"1 0 0 run", "2 1.5 0 run"}),
            "step 2: now '2 1 0 run', pinned '2 1.5 0 run'");
  EXPECT_EQ(FirstDifference({"1 0 0 run"}, {"1 0 0 run", "2 1 0 run"}),
            "step 2: now '(the run has ended)', pinned '2 1 0 run'");
}

}  // namespace
