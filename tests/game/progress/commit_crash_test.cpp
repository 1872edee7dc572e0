// A win, a win doubled by the reward button, the gift box's claim and a purchase each change two
// files; a kill at any moment must leave the player's progress as it was before a change or as
// it is after it, never halfway, and never take back what a kill later in the same run kept.
//
// The game runs as its own executable, driven by a script, with a preloaded library
// (tests/support/kill_before_change.c) that kills it just before its n-th call changing the data
// folder. A full run counts those calls; then for every n the scenario is killed there, and the
// next start (a plain run of the game on the same folder) must find one of the scenario's
// states. The random kills then stop the scenario and also that next start at seeded points, so
// a commit is also cut while it is being finished. PAWPATH_RANDOM_KILLS sets how many random
// kills each scenario gets (a few by default, 200 for the figures of a full proof).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_format/level_file.h"
#include "tests/support/build_paths.h"
#include "tools/levelcheck/placement.h"
#include "tools/levelcheck/pointer_replay.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What the player owns, as the next start reads it back.
struct Progress {
  int coin = 0;
  std::vector<int> levelUnlocked;
  std::vector<int> purchased;
  bool giftClaimed = false;

  bool operator==(const Progress&) const = default;
};

std::string Describe(const Progress& p) {
  return json{{"coin", p.coin},
              {"levelUnlocked", p.levelUnlocked},
              {"purchased", p.purchased},
              {"gift", p.giftClaimed}}
      .dump();
}

void PrintTo(const Progress& p, std::ostream* out) { *out << Describe(p); }

struct Scenario {
  std::string name;
  std::string setUp;   // run first, without kills
  std::string script;  // the run that is killed
  // The states a kill may leave, in the order the run reaches them; the last is the whole run's.
  std::vector<Progress> states;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "pawpath-crash-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Run {
  bool killed = false;
  int exitCode = -1;
  std::string output;
};

// The game on data, its commands from script; killed before change killAt (0: never). Counts
// the changes into countFile when given.
Run RunGame(const std::string& data, const std::string& script, long killAt,
            const std::string& countFile = "") {
  const std::string scriptFile = data + ".script";
  std::ofstream(scriptFile) << script;
  // A sanitized game takes a preloaded library only when told not to insist on coming first.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string command =
      "env ASAN_OPTIONS='" + std::string(asan ? asan : "") +
      ":verify_asan_link_order=0' LD_PRELOAD='" + testsupport::KillBeforeChangeShim() +
      "' PAWPATH_KILL_DIR='" + data + "' PAWPATH_KILL_AT=" + std::to_string(killAt) +
      " PAWPATH_KILL_COUNT='" + countFile + "' '" + testsupport::GameBinary() +
      "' --headless --data-dir '" + data + "' --script '" + scriptFile + "' 2>/dev/null";
  Run run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  // Through env and the shell, a killed game shows as an exit of 128 + the signal.
  run.killed = WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

long CountChanges(const std::string& data, const std::string& script) {
  const std::string countFile = data + ".count";
  Run run = RunGame(data, script, 0, countFile);
  if (run.exitCode != 0) return -1;
  long count = -1;
  std::ifstream(countFile) >> count;
  return count;
}

constexpr const char* kReadBack = "store Start\nreport\npref get giftbox\n";

// The next start on the folder: what it reads back, or nothing when it could not.
std::optional<Progress> ReadBack(const std::string& data, long killAt = 0) {
  Run run = RunGame(data, kReadBack, killAt);
  if (run.exitCode != 0) return std::nullopt;
  Progress progress;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    json value = json::parse(line, nullptr, false);
    if (value.contains("store") && value["store"].is_object()) {
      progress.coin = value["store"]["coin"];
      progress.levelUnlocked = value["store"]["levelUnlocked"].get<std::vector<int>>();
      progress.purchased = value["store"]["purchasedCharactersIndexes"].get<std::vector<int>>();
    } else if (value.contains("pref")) {
      progress.giftClaimed = value["pref"]["value"] == 1;
    }
  }
  return progress;
}

// Whatever a commit leaves on the way (its intent, temporary files) is gone once the game has
// started on the folder again.
std::vector<std::string> Leftovers(const std::string& data) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (name == "pawpath.commit" || name.find(".tmp-") != std::string::npos) {
      found.push_back(name);
    }
  }
  return found;
}

int StateIndex(const Scenario& scenario, const Progress& progress) {
  for (std::size_t i = 0; i < scenario.states.size(); ++i) {
    if (scenario.states[i] == progress) return static_cast<int>(i);
  }
  return -1;
}

std::string WinScript(int level) {
  const std::string path = content::ShippedLevelFiles().at(static_cast<std::size_t>(level - 1));
  std::string error;
  auto solution = levelcheck::LoadSolution(levelcheck::SolutionPathFor(path), error);
  if (!solution) return "# no solution: " + error + "\n";
  return "seed 1\nnetwork on\n" + levelcheck::PointerScript(std::to_string(level), *solution) +
         "wait report /runner/currentState = win 7200\n"
         "wait inspect pnlWin /scale/0 = 1 1200\n";
}

std::vector<Scenario> Scenarios() {
  const Progress start;
  Progress won = start;
  won.coin = 100;
  won.levelUnlocked = {1};
  Progress multiplied = won;
  multiplied.coin = 300;  // the reward button's multiplier on the level's 100
  Progress gifted = start;
  gifted.coin = 300;
  gifted.giftClaimed = true;
  Progress rich = start;
  rich.coin = 1000;
  Progress dressed = rich;
  dressed.coin = 1000 - 250;  // the Sporty Cap's price
  dressed.purchased = {1};
  return {
      {"win", "", WinScript(1) + "seconds 2\n", {start, won}},
      {"x2 win",
       "",
       WinScript(1) + "seconds 4\nclick btnRewardCoinsWin\nseconds 4\n",
       {start, won, multiplied}},
      {"gift claim",
       "",
       "network on\nscene 10\nframes 12 0.05\nclick btnClaim\nframes 80 0.05\n",
       {start, gifted}},
      {"purchase",
       "store AddCoins 1000\n",
       "network on\nscene MainMenu\nclick btnShop\nseconds 1\nclick 1/btnPurchased\nseconds 1\n",
       {rich, dressed}},
  };
}

int RandomKills() {
  const char* text = std::getenv("PAWPATH_RANDOM_KILLS");
  return text && *text ? std::atoi(text) : 3;
}

class CommitCrashTest : public ::testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
    if (testsupport::KillBeforeChangeShim().empty()) {
      GTEST_SKIP() << "this tree has no library to kill the game with";
    }
  }

  // A fresh folder with the scenario's set-up run on it.
  void Prepare(const TemporaryFolder& folder) {
    ASSERT_FALSE(folder.path().empty());
    if (!GetParam().setUp.empty()) {
      ASSERT_EQ(RunGame(folder.path(), GetParam().setUp, 0).exitCode, 0);
    }
  }
};

TEST_P(CommitCrashTest, AKillBeforeAnyChangeLeavesAWholeStateAndNeverGoesBack) {
  const Scenario& scenario = GetParam();
  TemporaryFolder whole;
  Prepare(whole);
  const long points = CountChanges(whole.path(), scenario.script);
  ASSERT_GT(points, 0) << "the scenario did not run to its end";
  std::optional<Progress> end = ReadBack(whole.path());
  ASSERT_TRUE(end);
  ASSERT_EQ(*end, scenario.states.back()) << Describe(*end);

  int reached = 0;
  int lostOrDoubled = 0;
  for (long n = 1; n <= points; ++n) {
    TemporaryFolder data;
    Prepare(data);
    ASSERT_TRUE(RunGame(data.path(), scenario.script, n).killed) << "not killed at " << n;
    std::optional<Progress> after = ReadBack(data.path());
    ASSERT_TRUE(after) << "the next start failed after a kill at " << n;
    const int state = StateIndex(scenario, *after);
    EXPECT_GE(state, reached) << "a kill at " << n << " of " << points << " left "
                              << Describe(*after);
    lostOrDoubled += state < reached;
    if (state > reached) reached = state;
    EXPECT_EQ(Leftovers(data.path()), std::vector<std::string>{}) << "after a kill at " << n;
  }
  EXPECT_EQ(reached, static_cast<int>(scenario.states.size()) - 1);
  RecordProperty("crashPoints", static_cast<int>(points));
  RecordProperty("lostOrDoubled", lostOrDoubled);
  std::printf("%s: %ld crash points, %d lost or doubled\n", scenario.name.c_str(), points,
              lostOrDoubled);
}

// Seeded, never timed: the scenario and then the next start are killed at drawn points, and a
// third start must find a whole state.
TEST_P(CommitCrashTest, KillsInTheScenarioAndInTheStartAfterItLeaveAWholeState) {
  const Scenario& scenario = GetParam();
  TemporaryFolder counting;
  Prepare(counting);
  const long points = CountChanges(counting.path(), scenario.script);
  ASSERT_GT(points, 0);
  std::mt19937 random(20240917u + static_cast<unsigned>(scenario.name.size()));
  std::uniform_int_distribution<long> point(1, points);
  const int kills = RandomKills();
  int broken = 0;
  for (int kill = 0; kill < kills; ++kill) {
    TemporaryFolder data;
    Prepare(data);
    const long n = point(random);
    ASSERT_TRUE(RunGame(data.path(), scenario.script, n).killed);
    // The start after a kill changes the folder only while it finishes or drops a commit.
    TemporaryFolder probe;
    fs::copy(data.path(), probe.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const long startPoints = CountChanges(probe.path(), kReadBack);
    if (startPoints > 0) {
      std::uniform_int_distribution<long> startPoint(1, startPoints);
      RunGame(data.path(), kReadBack, startPoint(random));
    }
    std::optional<Progress> after = ReadBack(data.path());
    ASSERT_TRUE(after);
    const bool whole = StateIndex(scenario, *after) >= 0;
    EXPECT_TRUE(whole) << "kill " << kill << " at " << n << " left " << Describe(*after);
    broken += !whole;
  }
  RecordProperty("randomKills", kills);
  RecordProperty("broken", broken);
  std::printf("%s: %d random kills, %d not whole\n", scenario.name.c_str(), kills, broken);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CommitCrashTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

}  // namespace
