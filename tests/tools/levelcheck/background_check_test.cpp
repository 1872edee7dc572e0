#include "tools/levelcheck/background_check.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tests/support/web_skip.h"
#include "tools/levelcheck/placement.h"

using namespace levelcheck;

namespace {

constexpr float kFrame = 1.0f / 60;

std::string ShippedLevel(int number) {
  std::ifstream file(testsupport::SourceContentDir() + "/levels/level" + std::to_string(number) +
                     ".txt");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

CheckRequest ShippedRequest(int number) { return {ShippedLevel(number), number, {}, 20000}; }

// From /proc/PID/stat: its state letter, and its process group.
struct ProcessInfo {
  char state = '?';
  int group = -1;
  int parent = -1;
};

std::optional<ProcessInfo> InfoOf(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // After "PID (COMMAND) ": the command may hold spaces, but not after its last ')'.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  ProcessInfo info;
  rest >> info.state >> info.parent >> info.group;
  return info;
}

// The processes still running (a zombie runs nothing) that satisfy `test`.
template <class Test>
std::set<int> RunningProcesses(Test test) {
  std::set<int> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    int pid = std::stoi(name);
    std::optional<ProcessInfo> info = InfoOf(pid);
    if (info && info->state != 'Z' && info->state != 'X' && test(pid, *info)) found.insert(pid);
  }
  return found;
}

// Whether a process runs no more code of its own: gone, a zombie, or with SIGKILL pending, which
// it cannot catch, block or outlive. Sent to a process group, the kill is pending on every member
// as soon as kill() returns; only the dying itself comes later.
bool Doomed(int pid) {
  std::optional<ProcessInfo> info = InfoOf(pid);
  if (!info || info->state == 'Z' || info->state == 'X') return true;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  constexpr unsigned long long kKill = 1ull << (SIGKILL - 1);
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) {
      if (std::stoull(line.substr(7), nullptr, 16) & kKill) return true;
    }
  }
  return !InfoOf(pid);  // it went while its status was read
}

// The checkers this test process has started: the processes it is the parent of.
std::set<int> Checkers() {
  int self = ::getpid();
  return RunningProcesses([&](int, const ProcessInfo& info) { return info.parent == self; });
}

// A checker's process group: the checker and the workers it forked.
std::set<int> GroupOf(int checker) {
  return RunningProcesses([&](int, const ProcessInfo& info) { return info.group == checker; });
}

class BackgroundCheckTest : public ::testing::Test {
 protected:
  // The player is in level 1 while the checks run.
  BackgroundCheckTest() : check(BackgroundCheck::Options{testsupport::GameBinary(), 2}) {
    game.Do("scene 1");
  }

  // Steps the game one frame and takes what the check has sent.
  const BackgroundCheck::Status& Frame() {
    game.engine.RunFrame(kFrame);
    return check.Poll();
  }

  testsupport::Harness game;
  BackgroundCheck check;
};

TEST_F(BackgroundCheckTest, TheGameGoesOnDrawingFramesWhileACheckRuns) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  CheckRequest request = ShippedRequest(30);
  request.countAnswers = true;
  check.Submit(request);
  // Submitting waits for nothing: the check has not started its first run yet.
  EXPECT_EQ(check.Poll().state, BackgroundCheck::State::Running);
  EXPECT_EQ(check.status().progress.runs, 0);
  uint64_t firstFrame = engine::Time::frameCount();
  int framesWhileRunning = 0;
  std::set<int> progressSeen;
  while (Frame().state == BackgroundCheck::State::Running) {
    ++framesWhileRunning;
    progressSeen.insert(check.status().progress.runs);
  }
  EXPECT_EQ(engine::Time::frameCount() - firstFrame, static_cast<uint64_t>(framesWhileRunning + 1));
  // Progress came in over several frames, not all at once at the end.
  EXPECT_GT(progressSeen.size(), 2u);

  const CheckVerdict& verdict = *check.status().verdict;
  ASSERT_EQ(verdict.outcome, CheckOutcome::Winnable) << verdict.reason;
  // The answer `levels check` wrote beside the level, and its two answers.
  std::string error;
  std::optional<Placement> shipped =
      LoadSolution(testsupport::SourceContentDir() + "/levels/level30.solution.txt", error);
  ASSERT_TRUE(shipped) << error;
  EXPECT_EQ(verdict.solution, *shipped) << Describe(verdict.solution);
  EXPECT_EQ(verdict.tiles, static_cast<int>(shipped->size()));
  EXPECT_EQ(verdict.answers, 2);
  EXPECT_TRUE(Checkers().empty()) << "the checker's process is reaped once it has answered";
}

TEST_F(BackgroundCheckTest, CancelStopsTheCheckerAndEveryWorkerItStarted) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  // Where the checker's temporary files go, to see that none is left.
  std::string temporary = engine::Files::MakeTemporaryFolder("pawpath-test-checker");
  ASSERT_FALSE(temporary.empty());
  const char* before = std::getenv("TMPDIR");
  std::string kept = before ? before : "";
  ::setenv("TMPDIR", temporary.c_str(), 1);
  // Counting every answer, level 30 keeps the checker busy for well over a hundred runs.
  CheckRequest counting = ShippedRequest(30);
  counting.countAnswers = true;
  check.Submit(counting);
  before ? ::setenv("TMPDIR", kept.c_str(), 1) : ::unsetenv("TMPDIR");
  std::set<int> checkers = Checkers();
  ASSERT_EQ(checkers.size(), 1u);
  int checker = *checkers.begin();
  // Level 30's three tiles take some 650 runs to count: a hundred runs in, the checker's workers
  // are busy with them.
  while (check.status().progress.runs < 100 || GroupOf(checker).size() < 2) {
    ASSERT_EQ(Frame().state, BackgroundCheck::State::Running);
  }
  std::set<int> group = GroupOf(checker);
  check.Cancel();
  ASSERT_EQ(check.status().state, BackgroundCheck::State::Done);
  EXPECT_EQ(check.status().verdict->outcome, CheckOutcome::Cancelled);
  EXPECT_TRUE(Checkers().empty()) << "the checker is reaped before Cancel returns";
  for (int worker : group) EXPECT_TRUE(Doomed(worker)) << "worker " << worker << " was not stopped";
  // Then they are gone, as soon as the kernel has delivered the kill.
  while (!GroupOf(checker).empty()) sched_yield();
  EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "the checker's files are removed";
  std::filesystem::remove_all(temporary);
  // The game goes on; a later poll changes nothing.
  EXPECT_EQ(Frame().verdict->outcome, CheckOutcome::Cancelled);
}

TEST_F(BackgroundCheckTest, ANewCheckCancelsTheOneRunningAndAnswersForItself) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  check.Submit(ShippedRequest(5));
  int first = *Checkers().begin();
  CheckRequest withATile = ShippedRequest(1);
  withATile.placed = {{TileKind::Box, {8, 1}}};
  check.Submit(withATile);
  std::set<int> checkers = Checkers();
  EXPECT_EQ(checkers.size(), 1u);
  EXPECT_FALSE(checkers.contains(first)) << "the first checker is reaped before the second starts";
  while (Frame().state == BackgroundCheck::State::Running) {
  }
  const CheckVerdict& verdict = *check.status().verdict;
  EXPECT_EQ(verdict.outcome, CheckOutcome::Winnable) << verdict.reason;
  EXPECT_EQ(verdict.solution, withATile.placed);
  EXPECT_EQ(verdict.runs, 1);
  while (!GroupOf(first).empty()) sched_yield();
}

TEST_F(BackgroundCheckTest, ACheckerThatCannotStartFailsSayingWhy) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  BackgroundCheck nowhere(BackgroundCheck::Options{"/nonexistent/pawpath", 1});
  nowhere.Submit(ShippedRequest(1));
  game.engine.RunFrame(kFrame);
  const BackgroundCheck::Status& status = nowhere.Poll();
  ASSERT_EQ(status.state, BackgroundCheck::State::Done);
  EXPECT_EQ(status.verdict->outcome, CheckOutcome::Failed);
  EXPECT_NE(status.verdict->reason.find("/nonexistent/pawpath"), std::string::npos)
      << status.verdict->reason;
}

}  // namespace
