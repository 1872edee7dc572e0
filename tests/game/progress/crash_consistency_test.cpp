// A player's progress must survive the game being killed at any moment: a child process adds a
// coin and saves in a loop, reporting each total once its save has returned, and is killed with
// SIGKILL after a random number of reports, a random moment into the saves that follow; the next
// start must read a whole record holding at least the last reported total and at most one more
// (a save that finished before its report went out). Waiting for reports, not for a time, keeps
// the test about consistency on a slow or busy machine as on a fast one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/game/progress/progress_fixture.h"
#include "tests/support/web_skip.h"

namespace {

using game::GameDataManager;
using progresstest::ProgressTest;

using CrashConsistencyTest = ProgressTest;

[[noreturn]] void SaveForever(int reportFd) {
  engine::Debug::SetTerminalEnabled(false);
  GameDataManager::ResetForTests();  // a new run of the game on the same folder
  while (true) {
    GameDataManager::AddCoins(1);
    std::int32_t coins = GameDataManager::GetCoins();
    if (write(reportFd, &coins, sizeof coins) != sizeof coins) _exit(1);
  }
}

// Reads whole totals from the child until count have come, or the pipe ends; the last one read.
std::optional<std::int32_t> ReadReports(int readFd, int count) {
  std::optional<std::int32_t> last;
  std::uint8_t bytes[sizeof(std::int32_t)];
  std::size_t have = 0;
  for (int read = 0; count < 0 || read < count;) {
    ssize_t got = ::read(readFd, bytes + have, sizeof bytes - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
    if (have < sizeof bytes) continue;
    std::int32_t total = 0;
    std::memcpy(&total, bytes, sizeof total);
    last = total;
    have = 0;
    ++read;
  }
  return last;
}

TEST_F(CrashConsistencyTest, AKillAtAnyMomentLosesNoCompletedSave) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  constexpr int kKills = 50;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> reportsBeforeKill(1, 4);
  // A moment into the save after the last report, so the kill lands anywhere in one.
  std::uniform_int_distribution<int> delayMicros(0, 1500);
  std::int32_t floor = 0;  // every total at or below this was saved
  std::int32_t reportsWaitedFor = 0;
  int killedAfterAnUnreportedSave = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(fds[1]);
    }
    close(fds[1]);
    const int wanted = reportsBeforeKill(random);
    std::optional<std::int32_t> reported = ReadReports(fds[0], wanted);
    ASSERT_TRUE(reported) << "the child reported nothing at kill " << kill;
    reportsWaitedFor += wanted;
    usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself at kill " << kill;
    if (std::optional<std::int32_t> later = ReadReports(fds[0], -1)) reported = later;
    close(fds[0]);
    ASSERT_GE(*reported, floor);
    floor = *reported;

    log.Take();
    Restart();
    std::int32_t coins = GameDataManager::GetCoins();
    ASSERT_GE(coins, floor) << "a reported save was lost at kill " << kill;
    ASSERT_LE(coins, floor + 1) << "more coins than were ever saved at kill " << kill;
    for (const auto& line : log.lines()) {
      ASSERT_EQ(line.level, engine::LogLevel::Info) << "at kill " << kill << ": " << line.text;
    }
    killedAfterAnUnreportedSave += coins == floor + 1;
    floor = coins;
  }
  EXPECT_GE(floor, reportsWaitedFor) << "every report waited for was a save";
  EXPECT_TRUE(SaveFolderListing() == std::vector<std::string>{"player-data.txt"} ||
              SaveFolderListing() ==
                  (std::vector<std::string>{"player-data.txt", "player-data.txt.bak"}))
      << "nothing a killed save left behind stays: " << testing::PrintToString(SaveFolderListing());
  RecordProperty("killedAfterAnUnreportedSave", killedAfterAnUnreportedSave);
  RecordProperty("coinsSaved", floor);
}

}  // namespace
