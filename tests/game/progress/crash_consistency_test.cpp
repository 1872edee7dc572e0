// A player's progress must survive the game being killed at any moment: a child process adds a
// coin and saves in a loop, reporting each total once its save has returned, and is killed with
// SIGKILL at a random moment; the next start must read a whole record holding at least the last
// reported total and at most one more (a save that finished before its report went out).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "tests/game/progress/progress_fixture.h"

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

// The last whole total the child reported, or nothing.
std::optional<std::int32_t> LastReported(int readFd) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  for (ssize_t got; (got = read(readFd, chunk, sizeof chunk)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  std::size_t whole = bytes.size() / sizeof(std::int32_t);
  if (whole == 0) return std::nullopt;
  std::int32_t last = 0;
  std::memcpy(&last, bytes.data() + (whole - 1) * sizeof last, sizeof last);
  return last;
}

TEST_F(CrashConsistencyTest, AKillAtAnyMomentLosesNoCompletedSave) {
  constexpr int kKills = 50;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 25000);
  std::int32_t floor = 0;  // every total at or below this was saved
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
    usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself at kill " << kill;
    std::optional<std::int32_t> reported = LastReported(fds[0]);
    close(fds[0]);
    if (reported) {
      ASSERT_GE(*reported, floor);
      floor = *reported;
    }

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
  EXPECT_GT(floor, kKills) << "the child should have saved a few times per run";
  RecordProperty("killedAfterAnUnreportedSave", killedAfterAnUnreportedSave);
  RecordProperty("coinsSaved", floor);
}

}  // namespace
