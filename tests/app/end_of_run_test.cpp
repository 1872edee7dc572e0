// The last try to save: a change that could not be saved during a run is written as the run
// ends, by the code that runs the game, while everything a save uses is still there.

#include "app/lib/end_of_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/progress/binary_serializer.h"
#include "game/progress/game_data_manager.h"
#include "platform/engine/log.h"
#include "platform/services.h"
#include "tests/engine/services/file_faults.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"

namespace {

using game::BinarySerializer;
using game::GameDataManager;

TEST(EndOfRunTest, AChangeNotSavedDuringTheRunIsWrittenAsItEnds) {
  engine::PlatformServices services;  // whose log settings end with the test
  engine::Debug::SetTerminalEnabled(false);
  testsupport::DataFolder data;
  GameDataManager::ResetForTests();
  GameDataManager::AddCoins(5);
  {
    servicestest::ReadOnlyFolder readOnly(BinarySerializer::GetDirectoryPath());
    if (!readOnly.ok()) GTEST_SKIP() << readOnly.why();
    GameDataManager::AddCoins(9);
  }
  ASSERT_EQ(BinarySerializer::Load<game::PlayerData>("player-data.txt").coin, 5);
  app::SaveWhatIsLeft();
  GameDataManager::ResetForTests();
  EXPECT_EQ(GameDataManager::GetCoins(), 14);
}

// Record files that are folders fail every save of the run; the run must still end cleanly,
// with no write at the process's exit from tables already torn down.
TEST(EndOfRunTest, ARunWhoseSavesAllFailedEndsWithoutACrash) {
  testsupport::DataFolder data;
  const std::filesystem::path saves = std::filesystem::path(data.path()) / "GameData";
  std::filesystem::create_directories(saves / "level-data.txt");
  std::filesystem::create_directories(saves / "player-data.txt");
  const std::string command = "printf 'store AddLevelUnlocked 1\\nstore AddCoins 1\\n' | '" +
                              testsupport::GameBinary() + "' --headless --data-dir '" +
                              data.path() + "' --script - 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n" << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_EQ(output.find("can't be written as a stream"), std::string::npos) << output;
  EXPECT_TRUE(std::filesystem::is_directory(saves / "player-data.txt"));
}

}  // namespace
