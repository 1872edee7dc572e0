#include "game/progress/binary_serializer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

using game::BinarySerializer;
using game::LevelData;
using game::PlayerData;
using game::ShopData;
using progresstest::ProgressTest;
using progresstest::ReadBytes;
using progresstest::WriteBytes;

using BinarySerializerTest = ProgressTest;

const std::string kPlayerFile = "player-data.txt";

LevelData LevelsWith(std::initializer_list<std::int32_t> levels, std::int32_t selected = 0) {
  LevelData data;
  data.selectedIndexLevel = selected;
  for (std::int32_t level : levels) data.levelUnlocked.Add(level);
  return data;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// The single entry of the listing that begins with prefix, or "".
std::string OnlyEntryStartingWith(const std::vector<std::string>& names,
                                  const std::string& prefix) {
  std::string found;
  int count = 0;
  for (const std::string& name : names) {
    if (StartsWith(name, prefix)) {
      found = name;
      ++count;
    }
  }
  return count == 1 ? found : "";
}

TEST_F(BinarySerializerTest, PathsAreTheDataFolderPlusGameData) {
  const std::string root = engine::Application::persistentDataPath();
  EXPECT_EQ(root, data.path());
  EXPECT_EQ(BinarySerializer::GetDirectoryPath(), root + "/GameData");
  EXPECT_EQ(BinarySerializer::GetDataPath(), root + "/GameData/");
  EXPECT_EQ(BinarySerializer::GetFilePath("player-data.txt"), root + "/GameData/player-data.txt");
}

TEST_F(BinarySerializerTest, AFirstStartHasNothingSavedAndCreatesNothing) {
  for (const char* name : {"player-data.txt", "level-data.txt", "characters-shop-data.txt"}) {
    EXPECT_FALSE(BinarySerializer::HasSaved(name)) << name;
  }
  EXPECT_EQ(BinarySerializer::Load<PlayerData>("player-data.txt"), PlayerData{});
  EXPECT_EQ(BinarySerializer::Load<LevelData>("level-data.txt"), LevelData{});
  EXPECT_EQ(BinarySerializer::Load<ShopData>("characters-shop-data.txt"), ShopData{});
  EXPECT_FALSE(std::filesystem::exists(BinarySerializer::GetDirectoryPath()));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BinarySerializerTest, EachRecordComesBackAsSaved) {
  ShopData shop;
  for (std::int32_t outfit : {3, 1, 4}) shop.purchasedCharactersIndexes.Add(outfit);
  const LevelData levels = LevelsWith({1, 2, 3, 4, 5}, 4);

  ASSERT_TRUE(BinarySerializer::Save(PlayerData{1234, 6}, "player-data.txt"));
  ASSERT_TRUE(BinarySerializer::Save(levels, "level-data.txt"));
  ASSERT_TRUE(BinarySerializer::Save(shop, "characters-shop-data.txt"));

  EXPECT_EQ(BinarySerializer::Load<PlayerData>("player-data.txt"), (PlayerData{1234, 6}));
  EXPECT_EQ(BinarySerializer::Load<LevelData>("level-data.txt"), levels);
  EXPECT_EQ(BinarySerializer::Load<ShopData>("characters-shop-data.txt"), shop);
  // The file is exactly the codec's stream.
  EXPECT_EQ(ReadBytes(SavePath("level-data.txt")), nrbf::EncodeLevelData(levels));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BinarySerializerTest, TheFirstSaveCreatesTheFolderAndLaterOnesKeepTheLastGoodCopy) {
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{10, 0}, kPlayerFile));
  EXPECT_EQ(SaveFolderListing(), std::vector<std::string>{"player-data.txt"});

  ASSERT_TRUE(BinarySerializer::Save(PlayerData{20, 0}, kPlayerFile));
  EXPECT_EQ(SaveFolderListing(),
            (std::vector<std::string>{"player-data.txt", "player-data.txt.bak"}));
  EXPECT_EQ(ReadBytes(BinarySerializer::GetBackupPath(kPlayerFile)),
            nrbf::EncodePlayerData({10, 0}));
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile).coin, 20);
}

// What a file can hold that is not the record: each is kept aside untouched, logged by name,
// and the record comes back from the last good copy (or starts new when there is none).
struct Damage {
  const char* name;
  std::vector<std::uint8_t> (*bytes)();
};

const Damage kDamages[] = {
    {"truncated",
     [] {
       auto good = nrbf::EncodePlayerData({999, 2});
       good.resize(good.size() / 2);
       return good;
     }},
    {"cut before the end record",
     [] {
       auto good = nrbf::EncodePlayerData({999, 2});
       good.pop_back();
       return good;
     }},
    {"empty", [] { return std::vector<std::uint8_t>{}; }},
    {"text",
     [] {
       std::string text = "coin=999\n";
       return std::vector<std::uint8_t>(text.begin(), text.end());
     }},
    {"another record", [] { return nrbf::EncodeShopData({}); }},
    {"bit flipped in the class name",
     [] {
       auto good = nrbf::EncodePlayerData({999, 2});
       std::string text(good.begin(), good.end());
       good[text.find("PlayerData")] ^= 0x20;
       return good;
     }},
};

class DamagedFileTest : public ProgressTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsKeptAsideAndTheLastGoodCopyComesBack) {
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{10, 1}, kPlayerFile));
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{20, 2}, kPlayerFile));  // keeps {10, 1} as .bak
  const std::vector<std::uint8_t> damaged = GetParam().bytes();
  WriteBytes(SavePath(kPlayerFile), damaged);

  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), (PlayerData{10, 1}));

  const std::vector<std::string> names = SaveFolderListing();
  const std::string aside = OnlyEntryStartingWith(names, "player-data.txt.damaged-");
  ASSERT_FALSE(aside.empty()) << testing::PrintToString(names);
  EXPECT_EQ(ReadBytes(BinarySerializer::GetDirectoryPath() + "/" + aside), damaged);
  ASSERT_EQ(Errors().size(), 1u);
  // GCC 12 at -O3 wrongly finds the copy inside "literal" + std::string overlapping itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  EXPECT_TRUE(Errors()[0].find("'" + SavePath(kPlayerFile) + "' can't be read as PlayerData") !=
              std::string::npos)
      << Errors()[0];
#pragma GCC diagnostic pop
  EXPECT_TRUE(log.Contains("recovered from its last good copy"));

  // Saving again writes a new file and leaves the kept-aside one alone.
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{30, 3}, kPlayerFile));
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), (PlayerData{30, 3}));
  EXPECT_EQ(ReadBytes(BinarySerializer::GetDirectoryPath() + "/" + aside), damaged);
}

TEST_P(DamagedFileTest, WithNoGoodCopyTheRecordStartsNew) {
  const std::vector<std::uint8_t> damaged = GetParam().bytes();
  WriteBytes(SavePath(kPlayerFile), damaged);

  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), PlayerData{});
  EXPECT_FALSE(OnlyEntryStartingWith(SaveFolderListing(), "player-data.txt.damaged-").empty());
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_TRUE(log.Contains("no good copy of '" + SavePath(kPlayerFile) + "' is left"));
}

TEST_P(DamagedFileTest, ASaveOverItKeepsItAsideInsteadOfOverwritingIt) {
  const std::vector<std::uint8_t> damaged = GetParam().bytes();
  WriteBytes(SavePath(kPlayerFile), damaged);

  ASSERT_TRUE(BinarySerializer::Save(PlayerData{5, 0}, kPlayerFile));
  const std::vector<std::string> names = SaveFolderListing();
  const std::string aside = OnlyEntryStartingWith(names, "player-data.txt.damaged-");
  ASSERT_FALSE(aside.empty()) << testing::PrintToString(names);
  EXPECT_EQ(ReadBytes(BinarySerializer::GetDirectoryPath() + "/" + aside), damaged);
  // A damaged file never becomes the last good copy.
  EXPECT_FALSE(std::filesystem::exists(BinarySerializer::GetBackupPath(kPlayerFile)));
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), (PlayerData{5, 0}));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(BinarySerializerTest, AMissingFileWithALastGoodCopyIsRecoveredFromIt) {
  ASSERT_TRUE(BinarySerializer::Save(LevelsWith({1}), "level-data.txt"));
  ASSERT_TRUE(BinarySerializer::Save(LevelsWith({1, 2}), "level-data.txt"));
  std::filesystem::remove(SavePath("level-data.txt"));

  EXPECT_EQ(BinarySerializer::Load<LevelData>("level-data.txt"), LevelsWith({1}));
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(log.Contains("recovered from its last good copy"));
}

TEST_F(BinarySerializerTest, WhenBothCopiesAreDamagedBothAreKeptAside) {
  WriteBytes(SavePath(kPlayerFile), {1, 2, 3});
  WriteBytes(BinarySerializer::GetBackupPath(kPlayerFile), {4, 5, 6});

  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), PlayerData{});
  const std::vector<std::string> names = SaveFolderListing();
  EXPECT_FALSE(OnlyEntryStartingWith(names, "player-data.txt.damaged-").empty());
  EXPECT_FALSE(OnlyEntryStartingWith(names, "player-data.txt.bak.damaged-").empty());
  EXPECT_EQ(names.size(), 2u) << testing::PrintToString(names);
  EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(BinarySerializerTest, AFailedSaveLeavesTheOldRecordAndSaysWhichFile) {
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{10, 0}, kPlayerFile));
  const std::string temporary = engine::Files::TemporaryPathFor(SavePath(kPlayerFile));
  std::filesystem::create_directory(temporary);

  EXPECT_FALSE(BinarySerializer::Save(PlayerData{20, 0}, kPlayerFile));
  // GCC 12 at -O3 wrongly finds the copy inside "literal" + std::string overlapping itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  EXPECT_TRUE(log.Contains("'" + SavePath(kPlayerFile) + "' is not saved"));
#pragma GCC diagnostic pop
  std::filesystem::remove(temporary);
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile).coin, 10);
}

TEST_F(BinarySerializerTest, ASaveIntoAReadOnlyFolderFailsAndKeepsTheOldRecord) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{10, 0}, kPlayerFile));
  chmod(BinarySerializer::GetDirectoryPath().c_str(), 0555);
  EXPECT_FALSE(BinarySerializer::Save(PlayerData{20, 0}, kPlayerFile));
  chmod(BinarySerializer::GetDirectoryPath().c_str(), 0755);
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile).coin, 10);
  EXPECT_EQ(SaveFolderListing(), std::vector<std::string>{"player-data.txt"});
}

TEST_F(BinarySerializerTest, ATypeNotDeclaredSaveableIsRefusedByName) {
  struct Scoreboard {
    int best = 0;
  };
  EXPECT_FALSE(BinarySerializer::Save(Scoreboard{3}, "scores.txt"));
  EXPECT_EQ(BinarySerializer::Load<Scoreboard>("scores.txt").best, 0);
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_TRUE(Errors()[0].find("Scoreboard is not a saveable record type") != std::string::npos)
      << Errors()[0];
  EXPECT_FALSE(std::filesystem::exists(BinarySerializer::GetDirectoryPath()));
}

TEST_F(BinarySerializerTest, DeletingAFileTakesItsLastGoodCopyWithIt) {
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{1, 0}, kPlayerFile));
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{2, 0}, kPlayerFile));
  ASSERT_TRUE(BinarySerializer::Save(LevelsWith({1}), "level-data.txt"));

  BinarySerializer::DeleteDataFile(kPlayerFile);
  EXPECT_FALSE(BinarySerializer::HasSaved(kPlayerFile));
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), PlayerData{});
  EXPECT_TRUE(BinarySerializer::HasSaved("level-data.txt"));
  BinarySerializer::DeleteDataFile(kPlayerFile);  // nothing there: nothing happens

  BinarySerializer::DeleteAllDataFiles();
  EXPECT_FALSE(std::filesystem::exists(BinarySerializer::GetDirectoryPath()));
  BinarySerializer::DeleteAllDataFiles();
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
