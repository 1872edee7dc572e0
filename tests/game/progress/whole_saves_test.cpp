// Saves that must not land piecewise or elsewhere: a gift that failed to save is retried with
// its flag, and a game whose data folder was moved under it writes nothing into the folder a
// second game made at the old path.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/file_commit.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "tests/engine/services/file_faults.h"
#include "tests/game/progress/progress_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/web_skip.h"

namespace {

namespace fs = std::filesystem;
using engine::FileCommit;
using engine::PlayerPrefs;
using game::BinarySerializer;
using game::GameDataManager;
using progresstest::ReadBytes;

class WholeSavesTest : public progresstest::ProgressTest {
 protected:
  std::string PrefsOnDisk() const {
    std::vector<std::uint8_t> bytes = ReadBytes(PlayerPrefs::FilePath());
    return {bytes.begin(), bytes.end()};
  }

  // The gift box's claim, as the box makes it: its flag and its coins in one commit.
  static void ClaimGift() {
    FileCommit together;
    PlayerPrefs::SetInt("giftbox", 1);
    GameDataManager::AddCoins(300);
  }
};

// A full disk (here the records' folder refusing new files) fails the claim whole. The next coin
// save then must not write the gift's coins without its flag: while the disk is full neither
// lands, and once there is room both land together.
TEST_F(WholeSavesTest, AGiftThatFailedToSaveLandsWithItsFlagAtTheNextCoinSave) {
  GameDataManager::AddCoins(10);
  PlayerPrefs::SetInt("volMusic", 1);
  const std::vector<std::uint8_t> coinsBefore = ReadBytes(SavePath("player-data.txt"));
  {
    servicestest::ReadOnlyFolder full(BinarySerializer::GetDirectoryPath());
    if (!full.ok()) GTEST_SKIP() << full.why();
    ClaimGift();
    GameDataManager::AddCoins(5);
    EXPECT_EQ(ReadBytes(SavePath("player-data.txt")), coinsBefore);
    EXPECT_EQ(PrefsOnDisk().find("giftbox"), std::string::npos) << "the flag went alone";
  }
  GameDataManager::AddCoins(5);
  EXPECT_NE(PrefsOnDisk().find("giftbox"), std::string::npos) << "the coins went alone";
  Restart();
  EXPECT_EQ(GameDataManager::GetCoins(), 320);
}

// What a file of a folder holds, by name relative to it.
std::map<std::string, std::vector<std::uint8_t>> Contents(const std::string& folder) {
  std::map<std::string, std::vector<std::uint8_t>> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      contents[entry.path().lexically_relative(folder).string()] = ReadBytes(entry.path());
    }
  }
  return contents;
}

// The second game: the game's executable on the folder, saving a coin there.
int RunSecondGame(const std::string& folder) {
  const std::string script = folder + ".script";
  std::ofstream(script) << "store AddCoins 1\n";
  const std::string command = "'" + testsupport::GameBinary() + "' --headless --data-dir '" +
                              folder + "' --script '" + script + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  fs::remove(script);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(WholeSavesTest, AGameWhoseFolderWasMovedNeverSavesIntoTheSecondGamesFolder) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  const std::string folder = data.path();
  const std::string moved = folder + "-moved";
  ASSERT_TRUE(engine::Application::LockPersistentDataPath());
  GameDataManager::AddCoins(5);
  const auto ownBefore = Contents(folder);

  fs::rename(folder, moved);
  ASSERT_EQ(RunSecondGame(folder), 0) << "the second game could not take the new folder";
  const auto secondGames = Contents(folder);
  ASSERT_EQ(secondGames.count("GameData/player-data.txt"), 1u);

  log.Take();
  GameDataManager::AddCoins(7);
  GameDataManager::AddLevelUnlocked(1);
  ClaimGift();
  PlayerPrefs::SetFloat("volMusic", 0.5f);
  EXPECT_EQ(Contents(folder), secondGames);
  EXPECT_EQ(Contents(moved), ownBefore) << "found by its old name";
  EXPECT_EQ(GameDataManager::GetCoins(), 312) << "kept in memory";
  EXPECT_EQ(log.Count("' is no longer the data folder this game locked"), 1);
  EXPECT_EQ(log.Count("Saved."), 0);
  fs::remove_all(moved);
}

}  // namespace
