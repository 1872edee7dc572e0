/*
 * Checks that a player's progress survives being exported as one text and imported again, and that
 * a bad text changes nothing. The tests play through GameDataManager, pass the text from Export to
 * Import, then compare both the values the manager reports and the raw bytes of the three save
 * files. Import answers with nullopt on success and with a message for the player on refusal. Save
 * files have to be read before an import that replaces them, since the comparisons need the
 * earlier bytes.
 */
#include "game/progress/progress_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/game_data_manager.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

using game::GameDataManager;
using game::ProgressFile;
using nlohmann::json;
using progresstest::ReadBytes;

class ProgressFileTest : public progresstest::ProgressTest {
 protected:
  // Coins, an outfit bought and worn, two levels won: a player with something to lose.
  void PlaySome() {
    // The checks below repeat these numbers: 340 coins, outfit 2, two levels and one purchase.
    GameDataManager::AddCoins(340);
    GameDataManager::AddPurchasedCharacter(2);
    GameDataManager::SetSelectCharOutfit({}, 2);
    GameDataManager::AddLevelUnlocked(1);
    GameDataManager::AddLevelUnlocked(2);
  }

  std::vector<std::vector<std::uint8_t>> SaveFiles() const {
    return {ReadBytes(SavePath(GameDataManager::kPlayerDataFile)),
            ReadBytes(SavePath(GameDataManager::kLevelDataFile)),
            ReadBytes(SavePath(GameDataManager::kCharactersShopDataFile))};
  }
};

TEST_F(ProgressFileTest, WhatIsExportedComesBackWholeOnAFreshFolderAndAfterARestart) {
  PlaySome();
  const std::vector<std::vector<std::uint8_t>> played = SaveFiles();
  const std::string exported = ProgressFile::Export();

  // Another browser: a new player on an empty folder.
  testsupport::DataFolder another;
  // Zero coins here shows that the first player's progress did not carry over, so the 340 below
  // can only come from the import.
  ASSERT_EQ(GameDataManager::GetCoins(), 0);
  EXPECT_EQ(ProgressFile::Import(exported), std::nullopt);
  EXPECT_EQ(GameDataManager::GetCoins(), 340);
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 2);
  // The save files hold the exported bytes exactly, so the next run reads the same progress.
  EXPECT_EQ(SaveFiles(), played);
  Restart();
  EXPECT_EQ(GameDataManager::GetCoins(), 340);
  EXPECT_EQ(GameDataManager::GetAllLevelUnlocked().Size(), 2);
  EXPECT_EQ(GameDataManager::GetAllPurchasedCharacter().Size(), 1);
}

// Each file below is refused as a whole: not one save file changes, and the player is told why.
TEST_F(ProgressFileTest, AFileThatIsNotWholeProgressIsRefusedAndNothingChanges) {
  PlaySome();
  const std::string good = ProgressFile::Export();
  const json goodJson = json::parse(good);
  // Edits a copy, so each case starts from the good export. A pointer to a key that does not exist
  // adds it, which is how extra.txt becomes a fourth record.
  auto with = [&](const std::string& pointer, const json& value) {
    json changed = goodJson;
    changed[json::json_pointer(pointer)] = value;
    return changed.dump();
  };
  auto without = [&](const std::string& record) {
    json changed = goodJson;
    changed["records"].erase(record);
    return changed.dump();
  };
  std::string player = goodJson["records"]["player-data.txt"];
  // Base64 works in groups of four characters, so dropping 8 leaves text that still decodes. The
  // record is then refused as damaged, not as bad base64.
  std::string cutShort = player.substr(0, player.size() - 8);
  struct Case {
    const char* what;
    std::string text;
    const char* said;
  };
  // The padding in the last case is spaces, which JSON allows after a value, so size is the only
  // thing wrong with it.
  const Case cases[] = {
      {"empty", "", "not a Pawpath progress file"},
      {"not JSON", "{\"game\": \"Pawpath\", ", "not a Pawpath progress file"},
      {"a JSON list", "[1, 2, 3]", "not a Pawpath progress file"},
      {"another game's", with("/game", "Other"), "not a Pawpath progress file"},
      {"a later version", with("/version", 2), "version"},
      {"a record missing", without("level-data.txt"), "records are not the three"},
      {"a record renamed", with("/records/extra.txt", player), "records are not the three"},
      {"a record not text", with("/records/player-data.txt", 12), "no player-data.txt record"},
      {"a record not base64", with("/records/level-data.txt", "AAA*"), "not base64"},
      {"a record cut short", with("/records/player-data.txt", cutShort), "damaged"},
      {"another record's bytes",
       with("/records/player-data.txt", goodJson["records"]["level-data.txt"]),
       "player-data.txt record is damaged"},
      {"too large", good + std::string(ProgressFile::kMaxBytes, ' '), "larger than"},
  };
  const std::vector<std::vector<std::uint8_t>> before = SaveFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<std::string> refused = ProgressFile::Import(c.text);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find(c.said), std::string::npos) << *refused;
    EXPECT_NE(refused->find("Your progress is unchanged"), std::string::npos);
    // The coins and the files are checked separately, because a refused import must leave both the
    // running game and the disk alone.
    EXPECT_EQ(GameDataManager::GetCoins(), 340);
    EXPECT_EQ(SaveFiles(), before);
  }
}

TEST_F(ProgressFileTest, TheProgressReplacedIsKeptAsTheLastGoodCopies) {
  const std::string newPlayer = ProgressFile::Export();
  PlaySome();
  // Read before the import, which overwrites this file; afterwards these bytes should be found at
  // the backup path.
  const std::vector<std::uint8_t> played = ReadBytes(SavePath(GameDataManager::kPlayerDataFile));
  ASSERT_EQ(ProgressFile::Import(newPlayer), std::nullopt);
  EXPECT_EQ(GameDataManager::GetCoins(), 0);
  EXPECT_EQ(ReadBytes(game::BinarySerializer::GetBackupPath(GameDataManager::kPlayerDataFile)),
            played);
}

}  // namespace
