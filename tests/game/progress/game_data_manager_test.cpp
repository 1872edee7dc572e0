/*
 * Drives the progress store through its static calls and checks three things after each step: the
 * values it returns, the lines it logs and the files in the save folder. The store loads its three
 * records on first use and keeps them in memory, so Restart stands between a change and any check
 * that the change reached the disk. Files prepared by a test must therefore be in place before the
 * first getter or the next Restart. The log is shared as well: log.Take empties it so that the
 * counts after it cover one step alone.
 */
#include "game/progress/game_data_manager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "game/progress/nrbf/decode_limits.h"
#include "game/progress/nrbf/decoder.h"
#include "platform/engine/errors.h"
#include "platform/files.h"
#include "tests/engine/services/file_faults.h"
#include "tests/game/progress/progress_fixture.h"
#include "tests/support/web_skip.h"

namespace {

using game::BinarySerializer;
using game::Character;
using game::GameDataManager;
using game::Level;
using progresstest::ProgressTest;
using progresstest::ReadBytes;

using GameDataManagerTest = ProgressTest;

// Copies the entries in use into a vector, which gtest can compare and print; spare places in the
// list's backing array are not part of Items.
std::vector<std::int32_t> Elements(const nrbf::Int32List& list) {
  return {list.Items().begin(), list.Items().end()};
}

// The order matters: player, then levels, then shop. Tests compare these lines by position, so
// changing the load order breaks them.
const char* const kLoadedLines[] = {"<color=green>[PlayerData] Loaded.</color>",
                                    "<color=green>[LevelData] Loaded.</color>",
                                    "<color=green>[CharactersShopData] Loaded.</color>"};

TEST_F(GameDataManagerTest, AFirstStartIsANewPlayerAndLoadsOnceInOrder) {
  // Asking HasStarted must not start the store itself; the first getter below does that, which is
  // why the answer flips between the two checks.
  EXPECT_FALSE(GameDataManager::HasStarted());
  EXPECT_EQ(GameDataManager::GetCoins(), 0);
  EXPECT_TRUE(GameDataManager::HasStarted());
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 0);
  EXPECT_EQ(GameDataManager::GetAllLevelUnlocked().Size(), 0);
  EXPECT_EQ(GameDataManager::GetAllPurchasedCharacter().Size(), 0);
  EXPECT_EQ(GameDataManager::GetLevelSelectedIndex(), 0);
  EXPECT_EQ(GameDataManager::GetSelectedCharOutfit(), Character{});
  EXPECT_EQ(GameDataManager::GetLevelSelected(), Level{});

  // Seven getters ran above, yet there are only three lines: the first one loaded all three
  // records and the rest read from memory.
  ASSERT_EQ(log.lines().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(log.lines()[i].text, kLoadedLines[i]);
    EXPECT_EQ(log.lines()[i].level, engine::LogLevel::Info);
  }
  EXPECT_TRUE(SaveFolderListing().empty());  // reading creates nothing
}

TEST_F(GameDataManagerTest, OnlyThePlayerFileBringsBackCoinsAndOutfitAlone) {
  // Written straight through the serializer, before the store is touched, so the first getter
  // finds it as a file from an earlier run.
  ASSERT_TRUE(BinarySerializer::Save(game::PlayerData{250, 3}, "player-data.txt"));
  log.Take();

  EXPECT_EQ(GameDataManager::GetCoins(), 250);
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 3);
  EXPECT_EQ(GameDataManager::GetAllLevelUnlocked().Size(), 0);
  EXPECT_EQ(GameDataManager::GetAllPurchasedCharacter().Size(), 0);
  // A record with no file still counts as loaded, with default values, so all three lines appear
  // once and no error is logged.
  for (const char* line : kLoadedLines) EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_TRUE(Errors().empty());
}

// Each changing operation saves its whole record, then logs that record's line.
TEST_F(GameDataManagerTest, EveryChangeSavesItsRecordAndSaysSo) {
  struct Case {
    // Plain function pointers, so the lambdas in the table can't capture anything; every argument
    // is written out inside them.
    const char* name;
    void (*change)();
    const char* file;
    const char* line;
  };
  const Case cases[] = {
      {"AddCoins", [] { GameDataManager::AddCoins(10); }, "player-data.txt",
       "<color=magenta>[PlayerData] Saved.</color>"},
      {"AddCoins(0)", [] { GameDataManager::AddCoins(0); }, "player-data.txt",
       "<color=magenta>[PlayerData] Saved.</color>"},
      {"SpendCoins", [] { GameDataManager::SpendCoins(4); }, "player-data.txt",
       "<color=magenta>[PlayerData] Saved.</color>"},
      {"SetSelectCharOutfit",
       [] {
         GameDataManager::SetSelectCharOutfit({2, "Forest Scarf", true, 400}, 2);
       },
       "player-data.txt", "<color=magenta>[PlayerData] Saved.</color>"},
      {"SetSelectedLevel",
       [] {
         GameDataManager::SetSelectedLevel({1, true}, 1);
       },
       "level-data.txt", "<color=magenta>[LevelData] Saved.</color>"},
      {"AddLevelUnlocked", [] { GameDataManager::AddLevelUnlocked(1); }, "level-data.txt",
       "<color=magenta>[LevelData] Saved.</color>"},
      {"AddPurchasedCharacter", [] { GameDataManager::AddPurchasedCharacter(2); },
       "characters-shop-data.txt", "<color=magenta>[CharactersShopData] Saved.</color>"},
  };
  // Starting here keeps the three "Loaded." lines out of the first case, which expects exactly one
  // line in the log.
  GameDataManager::StartUp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file from an earlier case is removed first, so HasSaved below can only be true if this
    // change wrote it again. Removing a file that isn't there is no error.
    std::filesystem::remove(SavePath(c.file));
    log.Take();
    c.change();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, c.line);
    EXPECT_TRUE(BinarySerializer::HasSaved(c.file));
  }
  // The cases build on each other: 10 + 0 - 4 leaves 6 coins. The player file was deleted between
  // those changes, so reading 6 back shows that each save writes the whole record from memory, not
  // just the change.
  Restart();
  EXPECT_EQ(GameDataManager::GetCoins(), 6);
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 2);
  EXPECT_EQ(GameDataManager::GetLevelSelectedIndex(), 1);
  EXPECT_EQ(Elements(GameDataManager::GetAllLevelUnlocked()), std::vector<std::int32_t>{1});
  EXPECT_EQ(Elements(GameDataManager::GetAllPurchasedCharacter()), std::vector<std::int32_t>{2});
}

TEST_F(GameDataManagerTest, ALevelWonTwiceIsListedTwiceAndSavedTwice) {
  GameDataManager::AddLevelUnlocked(3);
  GameDataManager::AddLevelUnlocked(3);
  EXPECT_EQ(log.Count("<color=magenta>[LevelData] Saved.</color>"), 2);
  EXPECT_EQ(Elements(GameDataManager::GetAllLevelUnlocked()), (std::vector<std::int32_t>{3, 3}));
  Restart();
  EXPECT_EQ(Elements(GameDataManager::GetAllLevelUnlocked()), (std::vector<std::int32_t>{3, 3}));
}

TEST_F(GameDataManagerTest, TheWholeTotalCanBeSpent) {
  GameDataManager::AddCoins(120);
  // The limit is inclusive: with 120 coins, 120 can be spent and 121 can't.
  EXPECT_TRUE(GameDataManager::CanSpendCoins(120));
  EXPECT_FALSE(GameDataManager::CanSpendCoins(121));
  GameDataManager::SpendCoins(120);
  EXPECT_EQ(GameDataManager::GetCoins(), 0);
  EXPECT_TRUE(GameDataManager::CanSpendCoins(0));
  Restart();
  EXPECT_EQ(GameDataManager::GetCoins(), 0);
}

TEST_F(GameDataManagerTest, SpendingIsUncheckedButTotalsStopAtTheIntegerLimits) {
  // A new player has 0 coins, so this goes to -30; SpendCoins doesn't ask CanSpendCoins, and
  // callers have to.
  GameDataManager::SpendCoins(30);
  EXPECT_EQ(GameDataManager::GetCoins(), -30);

  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  // From -30 this gives the maximum less 30; the next 100 would pass the limit by 70 and stops at
  // it instead.
  GameDataManager::AddCoins(kMost);
  GameDataManager::AddCoins(100);
  EXPECT_EQ(GameDataManager::GetCoins(), kMost);
  // Spending a negative amount adds. The least integer has no positive counterpart in 32 bits, so
  // negating it first would overflow; the total has to stay at the maximum.
  GameDataManager::SpendCoins(kLeast);
  EXPECT_EQ(GameDataManager::GetCoins(), kMost);

  // And at the bottom: a debt that would wrap into a fortune stops at the least integer.
  for (int i = 0; i < 3; ++i) GameDataManager::SpendCoins(kMost);
  // The three steps go from the maximum to 0, then to the least integer plus 1, and the third
  // would pass the bottom and stops there.
  EXPECT_EQ(GameDataManager::GetCoins(), kLeast);
  GameDataManager::AddCoins(kLeast);
  EXPECT_EQ(GameDataManager::GetCoins(), kLeast);
  Restart();
  EXPECT_EQ(GameDataManager::GetCoins(), kLeast);
}

TEST_F(GameDataManagerTest, TheListsHandedOutAreTheStoresOwn) {
  // Both must be references taken before the appends: copies would stay empty, and the checks
  // below would fail.
  const nrbf::Int32List& levels = GameDataManager::GetAllLevelUnlocked();
  const nrbf::Int32List& outfits = GameDataManager::GetAllPurchasedCharacter();
  GameDataManager::AddLevelUnlocked(4);
  GameDataManager::AddPurchasedCharacter(6);
  EXPECT_EQ(Elements(levels), std::vector<std::int32_t>{4});
  EXPECT_EQ(Elements(outfits), std::vector<std::int32_t>{6});
}

TEST_F(GameDataManagerTest, PlacesInTheListsAreChecked) {
  GameDataManager::AddLevelUnlocked(7);
  GameDataManager::AddPurchasedCharacter(5);
  EXPECT_EQ(GameDataManager::GetLevelUnlocked(0), 7);
  EXPECT_EQ(GameDataManager::GetPurchasedCharacter(0), 5);
  // With one entry only place 0 exists, so these are the nearest wrong places on either side.
  for (int place : {-1, 1}) {
    EXPECT_THROW(GameDataManager::GetLevelUnlocked(place), engine::IndexOutOfRangeError);
    EXPECT_THROW(GameDataManager::GetPurchasedCharacter(place), engine::IndexOutOfRangeError);
  }
}

TEST_F(GameDataManagerTest, TheSelectedOutfitEntryIsForgottenAtRestartButItsIndexIsNot) {
  // Differs from a default Character, so the check after Restart can tell a forgotten entry from a
  // kept one.
  const Character entry{5, "Rainy Day", true, 1000};
  GameDataManager::SetSelectCharOutfit(entry, 5);
  EXPECT_EQ(GameDataManager::GetSelectedCharOutfit(), entry);
  Restart();
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 5);
  EXPECT_EQ(GameDataManager::GetSelectedCharOutfit(), Character{});
}

TEST_F(GameDataManagerTest, TheSelectedLevelEntryIsForgottenAtRestartButItsIndexIsNot) {
  GameDataManager::SetSelectedLevel({4, true}, 4);
  EXPECT_EQ(GameDataManager::GetLevelSelected(), (Level{4, true}));
  Restart();
  EXPECT_EQ(GameDataManager::GetLevelSelectedIndex(), 4);
  EXPECT_EQ(GameDataManager::GetLevelSelected(), (Level{0, false}));
}

// The saved list is laid out as the platform's list saves itself: its backing array, its count
// and its change counter, carried from run to run.
TEST_F(GameDataManagerTest, TheSavedListCountsItsAppendsOverRuns) {
  // Appends 2, 2 and 1 levels over three runs. The level number lives in the outer loop, so it
  // carries on from 1 to 5 across the restarts.
  for (int run = 0, level = 1; run < 3; ++run) {
    for (int i = 0; i < (run == 2 ? 1 : 2); ++i) GameDataManager::AddLevelUnlocked(level++);
    Restart();
  }
  const nrbf::Int32List& list = GameDataManager::GetAllLevelUnlocked();
  EXPECT_EQ(Elements(list), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // One step per append since the first run; a counter reset on loading would show less than 5.
  EXPECT_EQ(list.Version(), 5);

  // Decodes the file directly, since the store's own getters can't show how the list is laid out
  // on disk.
  nrbf::Result<nrbf::Stream> stream = nrbf::Decode(ReadBytes(SavePath("level-data.txt")));
  ASSERT_TRUE(stream.Ok()) << stream.GetError().message;
  const nrbf::ClassObject* root = stream->FindClass(stream->rootId);
  ASSERT_TRUE(root);
  // The root holds only a reference to the list, which is a separate object found by id.
  // std::get_if gives null for any other kind of value, and the assertion then stops before the id
  // is used.
  const auto* listRef = std::get_if<nrbf::Ref>(root->Find("levelUnlocked"));
  ASSERT_TRUE(listRef);
  const nrbf::ClassObject* saved = stream->FindClass(listRef->id);
  ASSERT_TRUE(saved);
  // Gives -1 if the member isn't a primitive, which can't match the expected 5; a primitive of
  // another type makes std::get throw.
  auto int32Member = [&](const char* name) {
    const auto* primitive = std::get_if<nrbf::Primitive>(saved->Find(name));
    return primitive ? std::get<std::int32_t>(*primitive) : -1;
  };
  EXPECT_EQ(int32Member("_size"), 5);
  EXPECT_EQ(int32Member("_version"), 5);
  const auto* itemsRef = std::get_if<nrbf::Ref>(saved->Find("_items"));
  ASSERT_TRUE(itemsRef);
  const nrbf::ArrayObject* items = stream->FindArray(itemsRef->id);
  ASSERT_TRUE(items);
  std::vector<std::int32_t> backing;
  for (const nrbf::Value& v : items->elements) {
    backing.push_back(std::get<std::int32_t>(std::get<nrbf::Primitive>(v)));
  }
  // The whole backing array is saved, not just the entries in use: five levels in eight places,
  // the spare three being zeros. _size tells a reader where the entries end.
  EXPECT_EQ(backing, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0, 0, 0}));
}

// A save that fails (a full disk, a folder gone read-only) keeps the change in memory; it reaches
// the disk with the next save of any record, so it never waits for its own record to change.
TEST_F(GameDataManagerTest, AFailedSaveIsWrittenWithTheNextSaveOfAnyRecord) {
  struct Case {
    const char* name;
    void (*next)();
    // The player record, left over from the failed save, comes first, then the record that was
    // changed; if they are the same, it is written once.
    std::vector<const char*> saved;  // the lines of the next save, in order
  };
  const Case cases[] = {
      {"of the same record",
       [] { GameDataManager::AddCoins(1); },
       {"<color=magenta>[PlayerData] Saved.</color>"}},
      {"of another record",
       [] { GameDataManager::AddLevelUnlocked(1); },
       {"<color=magenta>[PlayerData] Saved.</color>", "<color=magenta>[LevelData] Saved.</color>"}},
      {"of a third record",
       [] { GameDataManager::AddPurchasedCharacter(2); },
       {"<color=magenta>[PlayerData] Saved.</color>",
        "<color=magenta>[CharactersShopData] Saved.</color>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleting the files isn't enough, as the store still holds the last case's coins in memory;
    // Restart drops those too, so each case begins at 0.
    BinarySerializer::DeleteAllDataFiles();
    Restart();
    GameDataManager::AddCoins(5);
    {
      // Lives only in this inner block, so that the folder is writable again when c.next() saves.
      servicestest::ReadOnlyFolder readOnly(BinarySerializer::GetDirectoryPath());
      // Skipping leaves the whole test, not just this case.
      if (!readOnly.ok()) GTEST_SKIP() << readOnly.why();
      log.Take();
      GameDataManager::AddCoins(7);
      EXPECT_EQ(GameDataManager::GetCoins(), 12);
      EXPECT_EQ(log.Count("Saved."), 0);
      EXPECT_EQ(log.Count("[PlayerData] Not saved"), 1);
      EXPECT_EQ(log.Count("'" + SavePath("player-data.txt") + "' is not saved"), 1);
    }
    // Read from the disk, past the store: the file still holds 5 while memory holds 12.
    EXPECT_EQ(BinarySerializer::Load<game::PlayerData>("player-data.txt").coin, 5);

    log.Take();
    c.next();
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, std::vector<std::string>(c.saved.begin(), c.saved.end()));
    // 13 in the first case, which adds a coin, and 12 in the others; either way the 7 coins of the
    // failed save must come back from disk.
    const std::int32_t coins = GameDataManager::GetCoins();
    Restart();
    EXPECT_EQ(GameDataManager::GetCoins(), coins);
  }
}

// A failed save clears the temporary names made on its way (the last good copy's link among
// them), rather than leaving them to the next start.
TEST_F(GameDataManagerTest, AFailedSaveLeavesNoTemporaryNamesBehind) {
  GameDataManager::AddCoins(5);
  // Planted after the first save has finished, so only the failing save below can have removed it.
  const std::string stale = SavePath("player-data.txt") + ".bak.tmp-7-00000000000000ff";
  progresstest::WriteBytes(stale, {1, 2, 3});
  std::filesystem::remove(SavePath("player-data.txt"));
  // A directory under the save file's own name makes the save fail, because a file can't replace
  // it.
  std::filesystem::create_directory(SavePath("player-data.txt"));
  GameDataManager::AddCoins(9);
  EXPECT_EQ(log.Count("[PlayerData] Not saved"), 1);
  EXPECT_FALSE(std::filesystem::exists(stale));
}

// A list already at the most a save file holds stays as it is, says so, and saves nothing; one
// place below, it takes its last element and that comes back in the next run.
TEST_F(GameDataManagerTest, AListAtTheMostASaveHoldsDoesNotGrow) {
  constexpr auto kMost = static_cast<std::int32_t>(nrbf::kMaxListCapacity);
  // The backing array has its full length whatever the size, so the two sizes differ only in how
  // many places count as used.
  auto listOf = [](std::int32_t size) {
    return *nrbf::Int32List::FromParts(std::vector<std::int32_t>(kMost, 3), size, size);
  };
  struct Case {
    const char* name;
    // Returns nothing because ASSERT_TRUE inside a lambda needs a void function; a failure there
    // leaves the lambda, not the test.
    void (*save)(const nrbf::Int32List& list);
    void (*add)();
    const nrbf::Int32List& (*read)();
    const char* full;
  };
  const Case cases[] = {
      {"levelUnlocked",
       [](const nrbf::Int32List& list) {
         game::LevelData data;
         data.levelUnlocked = list;
         ASSERT_TRUE(BinarySerializer::Save(data, "level-data.txt"));
       },
       [] { GameDataManager::AddLevelUnlocked(5); }, GameDataManager::GetAllLevelUnlocked,
       "[LevelData] levelUnlocked is full at 131072 entries, the most a save file holds; 5 is "
       "not added."},
      {"purchasedCharactersIndexes",
       [](const nrbf::Int32List& list) {
         game::ShopData data;
         data.purchasedCharactersIndexes = list;
         ASSERT_TRUE(BinarySerializer::Save(data, "characters-shop-data.txt"));
       },
       [] { GameDataManager::AddPurchasedCharacter(5); }, GameDataManager::GetAllPurchasedCharacter,
       "[CharactersShopData] purchasedCharactersIndexes is full at 131072 entries, the most a "
       "save file holds; 5 is not added."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Take();
    // 131071 entries, one below the limit, so the next add is the last that fits.
    c.save(listOf(kMost - 1));
    Restart();
    c.add();
    EXPECT_EQ(c.read().Size(), kMost);
    // Loading again shows that a list of exactly 131072 entries is still within what the decoder
    // accepts.
    Restart();
    EXPECT_EQ(c.read().Size(), kMost) << "read back in the next run";
    EXPECT_TRUE(Errors().empty());

    log.Take();
    // The list is full now. The one line in the log is the error, so no "Saved." line came with
    // it.
    c.add();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, c.full);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(c.read().Size(), kMost);
    // The refused add must not have enlarged the backing array either, since a longer one couldn't
    // be saved.
    EXPECT_EQ(c.read().Capacity(), kMost);
  }
}

// The store started on a damaged file: the damage is dealt with (and said) before "Loaded." is.
TEST_F(GameDataManagerTest, StartingOnADamagedFileSetsItAsideBeforeSayingLoaded) {
  struct Case {
    const char* name;
    bool lastGoodCopy;
    std::int32_t coins;
  };
  const Case cases[] = {{"with a last good copy", true, 40}, {"with none", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinarySerializer::DeleteAllDataFiles();
    ASSERT_TRUE(BinarySerializer::Save(game::PlayerData{40, 1}, "player-data.txt"));
    if (c.lastGoodCopy) {
      // The second save turns the first into the last good copy, so recovery brings back 40 coins,
      // not the 60 in the damaged file.
      ASSERT_TRUE(BinarySerializer::Save(game::PlayerData{60, 1}, "player-data.txt"));
    }
    progresstest::WriteBytes(SavePath("player-data.txt"), {0, 1, 0, 0});
    Restart();
    // Restart alone loads nothing; the getter below does, so every line about the damage comes
    // after this and is kept.
    log.Take();

    EXPECT_EQ(GameDataManager::GetCoins(), c.coins);
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(line.text);
    // Guards lines[0] and the step back of three from the end below.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[0].find("'" + SavePath("player-data.txt") + "' can't be read as PlayerData"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              std::vector<std::string>(std::begin(kLoadedLines), std::end(kLoadedLines)));
    // Two lines about the damage, then the three "Loaded." lines, whether or not there was a copy
    // to fall back on.
    EXPECT_EQ(lines.size(), 5u) << testing::PrintToString(lines);
  }
}

}  // namespace
