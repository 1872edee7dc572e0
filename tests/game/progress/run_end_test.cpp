#include <gtest/gtest.h>

#include "game/progress/game_data_manager.h"
#include "platform/engine/log.h"
#include "tests/support/harness.h"

namespace {

using game::GameDataManager;

// The player's records are a run's: the next run on the folder reads them from its files again,
// with nothing a test has to forget for it.
TEST(RunEnd, TheRecordsARunLoadedEndWithIt) {
  testsupport::DataFolder folder;
  engine::Debug::SetTerminalEnabled(false);
  {
    testsupport::DataFolder run(folder.path());
    EXPECT_EQ(GameDataManager::GetCoins(), 0);
    ASSERT_TRUE(GameDataManager::HasStarted());
  }
  EXPECT_FALSE(GameDataManager::HasStarted());
  {
    testsupport::Harness game(folder.path());
    game.Do("scene MainMenu\nframes 1");
    ASSERT_TRUE(GameDataManager::HasStarted());
  }
  EXPECT_FALSE(GameDataManager::HasStarted());
}

}  // namespace
