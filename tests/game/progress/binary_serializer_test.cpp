/*
 * Checks how saved records reach the disk and come back, and what happens when the file there is
 * damaged, unreadable, missing or too large. A typical test saves twice, since the second save is
 * what leaves the first as the .bak copy, then spoils the main file and compares the loaded value,
 * the folder listing and the log. Two outcomes must stay apart: damaged content is moved aside and
 * the backup stands in for it, while a file that can't be read stays put and blocks saving.
 */
#include "game/progress/binary_serializer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/nrbf/decode_limits.h"
#include "platform/files.h"
#include "tests/engine/services/file_faults.h"
#include "tests/game/progress/progress_fixture.h"
#include "tests/support/web_skip.h"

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

// Built by appending: GCC 12 at -O3 wrongly finds the copy inside "'" + std::string overlapping
// itself, and these tests quote paths often.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

// Gives 0 when the file can't be examined. Two names with the same inode number on one file system
// are the same file.
ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

LevelData LevelsWith(std::initializer_list<std::int32_t> levels, std::int32_t selected = 0) {
  LevelData data;
  data.selectedIndexLevel = selected;
  for (std::int32_t level : levels) data.levelUnlocked.Add(level);
  return data;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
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
  // Several matches give "" just as none does, so a non-empty answer proves there was exactly one.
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
  // A missing file loads as a default record. The checks after these loads show that reading
  // neither creates the folder nor logs anything.
  EXPECT_EQ(BinarySerializer::Load<PlayerData>("player-data.txt"), PlayerData{});
  EXPECT_EQ(BinarySerializer::Load<LevelData>("level-data.txt"), LevelData{});
  EXPECT_EQ(BinarySerializer::Load<ShopData>("characters-shop-data.txt"), ShopData{});
  EXPECT_FALSE(std::filesystem::exists(BinarySerializer::GetDirectoryPath()));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BinarySerializerTest, EachRecordComesBackAsSaved) {
  ShopData shop;
  for (std::int32_t outfit : {3, 1, 4}) shop.purchasedCharactersIndexes.Add(outfit);
  // Five levels with the fourth index selected, so that both the list and the single number have
  // to survive the round trip.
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
  PAWPATH_SKIP_ON_WEB(websupport::kNoHardLinks);
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{10, 0}, kPlayerFile));
  EXPECT_EQ(SaveFolderListing(), std::vector<std::string>{"player-data.txt"});

  // Taken before the second save, while the first file still has its main name, to be compared
  // with the backup afterwards.
  const ino_t first = InodeOf(SavePath(kPlayerFile));
  // After this save the main file holds 20 coins and the backup holds 10.
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{20, 0}, kPlayerFile));
  EXPECT_EQ(SaveFolderListing(),
            (std::vector<std::string>{"player-data.txt", "player-data.txt.bak"}));
  EXPECT_EQ(ReadBytes(BinarySerializer::GetBackupPath(kPlayerFile)),
            nrbf::EncodePlayerData({10, 0}));
  // The last good copy is the old file itself under a second name: keeping it wrote nothing.
  EXPECT_EQ(InodeOf(BinarySerializer::GetBackupPath(kPlayerFile)), first);
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile).coin, 20);
  EXPECT_TRUE(log.lines().empty());
}

// What a file can hold that is not the record: each is kept aside untouched, logged by name,
// and the record comes back from the last good copy (or starts new when there is none).
struct Damage {
  // The bytes come from a function so that the encoder runs inside a test, not while the static
  // table is being set up.
  const char* name;
  std::vector<std::uint8_t> (*bytes)();
};

const Damage kDamages[] = {
    {"truncated",
     [] {
       // Half a stream starts like a good record and then breaks off.
       auto good = nrbf::EncodePlayerData({999, 2});
       good.resize(good.size() / 2);
       return good;
     }},
    {"cut before the end record",
     [] {
       // Drops just the last byte: everything before it is intact, so the reader has to insist on
       // a proper ending.
       auto good = nrbf::EncodePlayerData({999, 2});
       good.pop_back();
       return good;
     }},
    {"empty", [] { return std::vector<std::uint8_t>{}; }},
    {"text",
     [] {
       // Plain text fails as a stream from its first byte, whatever sense it makes to a person.
       std::string text = "coin=999\n";
       return std::vector<std::uint8_t>(text.begin(), text.end());
     }},
    {"another record", [] { return nrbf::EncodeShopData({}); }},
    {"bit flipped in the class name",
     [] {
       auto good = nrbf::EncodePlayerData({999, 2});
       std::string text(good.begin(), good.end());
       // Flipping 0x20 changes the case of a letter: 'P' (0x50) becomes 'p' (0x70), so the class
       // reads "playerData". The length and structure stay valid, and only a check of the name can
       // catch it.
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

  // The value is that of the first save, one save behind: the second save's {20, 2} went with the
  // damaged file.
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), (PlayerData{10, 1}));

  const std::vector<std::string> names = SaveFolderListing();
  const std::string aside = OnlyEntryStartingWith(names, "player-data.txt.damaged-");
  ASSERT_FALSE(aside.empty()) << testing::PrintToString(names);
  EXPECT_EQ(ReadBytes(BinarySerializer::GetDirectoryPath() + "/" + aside), damaged);
  // One error for the damage. Recovering from the copy adds no second one.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(Errors()[0].find(Quoted(SavePath(kPlayerFile)) + " can't be read as PlayerData") !=
              std::string::npos)
      << Errors()[0];
  EXPECT_TRUE(log.Contains("recovered from its last good copy"));

  // Saving again writes a new file and leaves the kept-aside one alone.
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{30, 3}, kPlayerFile));
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), (PlayerData{30, 3}));
  EXPECT_EQ(ReadBytes(BinarySerializer::GetDirectoryPath() + "/" + aside), damaged);
}

// No save comes first, so there is no backup. The damaged file is still kept, not dropped.
TEST_P(DamagedFileTest, WithNoGoodCopyTheRecordStartsNew) {
  const std::vector<std::uint8_t> damaged = GetParam().bytes();
  WriteBytes(SavePath(kPlayerFile), damaged);

  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), PlayerData{});
  EXPECT_FALSE(OnlyEntryStartingWith(SaveFolderListing(), "player-data.txt.damaged-").empty());
  // One error for the damage and one for the lack of a copy to fall back on.
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_TRUE(log.Contains("no good copy of '" + SavePath(kPlayerFile) + "' is left"));
}

TEST_P(DamagedFileTest, ASaveOverItKeepsItAsideInsteadOfOverwritingIt) {
  const std::vector<std::uint8_t> damaged = GetParam().bytes();
  WriteBytes(SavePath(kPlayerFile), damaged);

  // Nothing is loaded beforehand, so the save itself has to examine the old file before replacing
  // it.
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
                           // Test names may hold only letters, digits and underscores, so "cut
                           // before the end record" becomes "cut_before_the_end_record".
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A player who deletes the save files to start over starts over: the last good copy only ever
// stands in for a damaged file.
TEST_F(BinarySerializerTest, ADeletedFileStaysDeletedWhateverCopyIsLeft) {
  ASSERT_TRUE(BinarySerializer::Save(LevelsWith({1}), "level-data.txt"));
  // The second save is needed to leave a backup, which must then be ignored once the main file is
  // removed.
  ASSERT_TRUE(BinarySerializer::Save(LevelsWith({1, 2}), "level-data.txt"));
  std::filesystem::remove(SavePath("level-data.txt"));
  // Empties the log, so that the check below sees only what the load writes.
  log.Take();

  EXPECT_EQ(BinarySerializer::Load<LevelData>("level-data.txt"), LevelData{});
  EXPECT_TRUE(log.lines().empty()) << "a missing file is a new player, without a word";
  EXPECT_EQ(SaveFolderListing(), std::vector<std::string>{"level-data.txt.bak"});
}

// Nothing of such a file was read, so nothing says it is damaged: it is not moved, the last good
// copy does not stand in for it, and no save goes over it while it is there.
TEST_F(BinarySerializerTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoSpecialFiles);
  using Fault = std::optional<servicestest::UnreadableFile>;
  struct Case {
    const char* name;
    // The fault is passed in so that it lives in the loop and stays in force for all the checks of
    // its case, then is undone when the pass ends.
    bool (*spoil)(const std::string& path, Fault& fault);  // false: not to be had here
    const char* says;
  };
  const Case cases[] = {
      {"a folder",
       [](const std::string& path, Fault&) {
         std::filesystem::remove(path);
         std::filesystem::create_directories(path + "/inside");
         return true;
       },
       "it is a folder"},
      {"a link to a good save",
       [](const std::string& path, Fault&) {
         // The link leads to a perfectly good save, so it is refused for being a link and not for
         // its content.
         std::filesystem::rename(path, path + "-real");
         std::filesystem::create_symlink(path + "-real", path);
         return true;
       },
       "it is a symbolic link"},
      {"a FIFO",
       [](const std::string& path, Fault&) {
         std::filesystem::remove(path);
         // Opening a FIFO for reading normally blocks until someone opens it for writing, so a
         // reader that didn't look at the file's type first could hang here.
         return mkfifo(path.c_str(), 0644) == 0;
       },
       "it is a FIFO"},
      // Last: where the fault can't be had, the rest has run.
      {"an I/O error or no permission",
       [](const std::string& path, Fault& fault) {
         // The expected message depends on the user: root is not stopped by file permissions, so
         // for root the fault shows as an I/O error.
         fault.emplace(path);
         return fault->ok();
       },
       geteuid() == 0 ? "Input/output error" : "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away what the previous case left, including its special file, so that the two saves
    // start from an empty folder.
    BinarySerializer::DeleteAllDataFiles();
    ASSERT_TRUE(BinarySerializer::Save(PlayerData{100, 0}, kPlayerFile));
    ASSERT_TRUE(BinarySerializer::Save(PlayerData{150, 0}, kPlayerFile));  // 100 is the copy
    Fault fault;
    if (!c.spoil(SavePath(kPlayerFile), fault)) GTEST_SKIP() << fault->why();
    // Listed after the file is spoiled, so that it includes anything the spoiling added, such as
    // the link's "-real" target.
    const std::vector<std::string> before = SaveFolderListing();
    log.Take();

    EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), PlayerData{});
    ASSERT_EQ(Errors().size(), 1u);
    // The search text ends right after the start of the reason, so any further detail in the
    // brackets is accepted.
    EXPECT_NE(Errors()[0].find(Quoted(SavePath(kPlayerFile)) + " can't be read (" + c.says),
              std::string::npos)
        << Errors()[0];
    EXPECT_FALSE(log.Contains("recovered")) << "the older copy does not stand in for it";

    EXPECT_FALSE(BinarySerializer::Save(PlayerData{5, 0}, kPlayerFile));
    EXPECT_TRUE(log.Contains(Quoted(SavePath(kPlayerFile)) + " is not saved"));
    EXPECT_EQ(SaveFolderListing(), before) << "nothing moved, nothing written";
    // The backup still holds the first save's 100 coins, so the refused save didn't replace it
    // either.
    EXPECT_EQ(ReadBytes(BinarySerializer::GetBackupPath(kPlayerFile)),
              nrbf::EncodePlayerData({100, 0}));
  }
}

// The player's own case: a save the game has no permission to read. Moving it aside and writing
// a new one would succeed, and would lose it.
TEST_F(BinarySerializerTest, ASaveThePlayerMayNotReadIsNeverSavedOver) {
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{150, 0}, kPlayerFile));
  // The callback returns a number for the step that failed instead of asserting, so the check
  // outside can tell the three apart. A negative status means that it could not be run as another
  // user.
  int status = servicestest::AsPlayerWithoutPermission(
      SavePath(kPlayerFile), {data.path(), BinarySerializer::GetDirectoryPath()}, [&] {
        if (!(BinarySerializer::Load<PlayerData>(kPlayerFile) == PlayerData{})) return 1;
        if (!log.Contains("can't be read (Permission denied)")) return 2;
        if (BinarySerializer::Save(PlayerData{5, 0}, kPlayerFile)) return 3;
        return 0;
      });
  if (status < 0) GTEST_SKIP() << "no unprivileged user to be had";
  EXPECT_EQ(status, 0) << "1: not a new player, 2: not logged, 3: saved over it";
  // The contents are compared outside the callback, where the test has its usual rights again.
  EXPECT_EQ(ReadBytes(SavePath(kPlayerFile)), nrbf::EncodePlayerData({150, 0}));
  EXPECT_EQ(SaveFolderListing(), std::vector<std::string>{"player-data.txt"});
}

// A file past the reader's limit is damage however large it claims to be, and is found so
// without being read whole.
TEST_F(BinarySerializerTest, AHugeFileIsDamageAndIsKeptAsideAsItIs) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoSpecialFiles);
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{10, 1}, kPlayerFile));
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{20, 2}, kPlayerFile));
  // 100 * 2^30 bytes is 100 GiB, against a limit of 16777216 bytes (16 MiB). The shift is done in
  // uintmax_t because the result doesn't fit in a 32-bit int.
  constexpr std::uintmax_t kHuge = std::uintmax_t{100} << 30;  // sparse: no disk space taken
  // Growing the file keeps its start, so it still begins with a valid record and is refused for
  // its size.
  std::filesystem::resize_file(SavePath(kPlayerFile), kHuge);

  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), (PlayerData{10, 1}));
  const std::string aside = OnlyEntryStartingWith(SaveFolderListing(), "player-data.txt.damaged-");
  ASSERT_FALSE(aside.empty());
  // Only the size is compared, as reading the file back would mean loading all 100 GiB.
  EXPECT_EQ(std::filesystem::file_size(BinarySerializer::GetDirectoryPath() + "/" + aside), kHuge);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("larger than the 16777216 bytes allowed"), std::string::npos)
      << Errors()[0];
}

// Repeated damage (a file found damaged at every start) keeps a few copies, not all of them.
TEST_F(BinarySerializerTest, CopiesKeptAsideAreBoundedInNumber) {
  for (int start = 0; start < 9; ++start) {
    // The last byte differs on each round, so the nine damaged files are all distinct.
    WriteBytes(SavePath(kPlayerFile), {1, 2, 3, static_cast<std::uint8_t>(start)});
    BinarySerializer::Load<PlayerData>(kPlayerFile);
  }
  int aside = 0;
  for (const std::string& name : SaveFolderListing()) {
    aside += StartsWith(name, "player-data.txt.damaged-");
  }
  // An exact count, not just an upper limit: pruning must leave as many copies as the constant
  // allows. Nine rounds are enough only while the constant is no larger than nine.
  EXPECT_EQ(aside, static_cast<int>(engine::Files::kKeptAside));
}

// What the writer writes, the reader reads: a record the reader would refuse is not written, and
// the old file stays.
TEST_F(BinarySerializerTest, ARecordTheReaderWouldRefuseIsNotWritten) {
  ASSERT_TRUE(BinarySerializer::Save(LevelsWith({1, 2}), "level-data.txt"));
  // Twice the largest capacity the reader accepts, so the list is well past the limit and not on
  // its edge.
  const std::size_t tooLarge = nrbf::kMaxListCapacity * 2;
  nrbf::Result<nrbf::Int32List> list = nrbf::Int32List::FromParts(
      std::vector<std::int32_t>(tooLarge, 7), static_cast<std::int32_t>(tooLarge), 1);
  // The list is valid in itself, so the refusal below comes from saving it.
  ASSERT_TRUE(list.Ok());
  LevelData huge;
  huge.levelUnlocked = *list;

  EXPECT_FALSE(BinarySerializer::Save(huge, "level-data.txt"));
  EXPECT_TRUE(log.Contains(Quoted(SavePath("level-data.txt")) +
                           " is not saved: LevelData can't "
                           "be written as a stream the game reads back"));
  EXPECT_EQ(BinarySerializer::Load<LevelData>("level-data.txt"), LevelsWith({1, 2}));
}

TEST_F(BinarySerializerTest, WhatAKilledWriterLeftIsClearedAtTheNextLoad) {
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{10, 1}, kPlayerFile));
  // One leftover temporary file for the record and one for its backup. Neither was ever renamed
  // into place, so the load takes its value from the main file and removes both.
  WriteBytes(SavePath(kPlayerFile) + ".tmp-4242-00ff00ff00ff00ff", {1, 2});
  WriteBytes(SavePath(kPlayerFile) + ".bak.tmp-4242-00ff00ff00ff00ff", {});
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), (PlayerData{10, 1}));
  EXPECT_EQ(SaveFolderListing(), std::vector<std::string>{"player-data.txt"});
}

TEST_F(BinarySerializerTest, WhenBothCopiesAreDamagedBothAreKeptAside) {
  WriteBytes(SavePath(kPlayerFile), {1, 2, 3});
  WriteBytes(BinarySerializer::GetBackupPath(kPlayerFile), {4, 5, 6});

  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), PlayerData{});
  const std::vector<std::string> names = SaveFolderListing();
  EXPECT_FALSE(OnlyEntryStartingWith(names, "player-data.txt.damaged-").empty());
  EXPECT_FALSE(OnlyEntryStartingWith(names, "player-data.txt.bak.damaged-").empty());
  // Just the two kept-aside files remain: neither damaged file is left under its working name.
  EXPECT_EQ(names.size(), 2u) << testing::PrintToString(names);
  // One more error than with a single damaged file and no backup, as the damaged backup is
  // reported too.
  EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(BinarySerializerTest, ASaveIntoAReadOnlyFolderFailsAndKeepsTheOldRecord) {
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{10, 0}, kPlayerFile));
  // Made after the first save, which needs to create the folder and write into it.
  servicestest::ReadOnlyFolder readOnly(BinarySerializer::GetDirectoryPath());
  if (!readOnly.ok()) GTEST_SKIP() << readOnly.why();
  EXPECT_FALSE(BinarySerializer::Save(PlayerData{20, 0}, kPlayerFile));
  EXPECT_TRUE(log.Contains(Quoted(SavePath(kPlayerFile)) + " is not saved"));
  // Write access returns before the load, and the listing then shows that the failed save left
  // neither a temporary file nor a backup.
  readOnly.Undo();
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile).coin, 10);
  EXPECT_EQ(SaveFolderListing(), std::vector<std::string>{"player-data.txt"});
}

TEST_F(BinarySerializerTest, ATypeNotDeclaredSaveableIsRefusedByName) {
  // A plain struct that compiles with Save and Load but is turned down when they run.
  struct Scoreboard {
    int best = 0;
  };
  EXPECT_FALSE(BinarySerializer::Save(Scoreboard{3}, "scores.txt"));
  EXPECT_EQ(BinarySerializer::Load<Scoreboard>("scores.txt").best, 0);
  // One error from the save and one from the load. The load still returns a default record, so the
  // caller gets a usable value.
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_TRUE(Errors()[0].find("Scoreboard is not a saveable record type") != std::string::npos)
      << Errors()[0];
  EXPECT_FALSE(std::filesystem::exists(BinarySerializer::GetDirectoryPath()));
}

TEST_F(BinarySerializerTest, DeletingAFileTakesItsLastGoodCopyWithIt) {
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{1, 0}, kPlayerFile));
  ASSERT_TRUE(BinarySerializer::Save(PlayerData{2, 0}, kPlayerFile));
  // A second record, to show that deleting one leaves the others alone.
  ASSERT_TRUE(BinarySerializer::Save(LevelsWith({1}), "level-data.txt"));

  BinarySerializer::DeleteDataFile(kPlayerFile);
  EXPECT_FALSE(BinarySerializer::HasSaved(kPlayerFile));
  EXPECT_EQ(BinarySerializer::Load<PlayerData>(kPlayerFile), PlayerData{});
  EXPECT_TRUE(BinarySerializer::HasSaved("level-data.txt"));
  BinarySerializer::DeleteDataFile(kPlayerFile);  // nothing there: nothing happens

  // With only the last good copy left, the copy goes: it would stand in for the deleted record
  // the next time a save of it is found damaged.
  ASSERT_TRUE(BinarySerializer::Save(LevelsWith({1, 2}), "level-data.txt"));
  std::filesystem::remove(SavePath("level-data.txt"));
  BinarySerializer::DeleteDataFile("level-data.txt");
  EXPECT_FALSE(std::filesystem::exists(BinarySerializer::GetBackupPath("level-data.txt")));

  BinarySerializer::DeleteAllDataFiles();
  EXPECT_FALSE(std::filesystem::exists(BinarySerializer::GetDirectoryPath()));
  // The folder is already gone. Deleting again must log no error, which the last check covers
  // along with every deletion above.
  BinarySerializer::DeleteAllDataFiles();
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
