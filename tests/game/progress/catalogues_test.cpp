/*
 * Checks the level and outfit catalogues from their JSON text up to the single instance of each
 * that the game's screens share. The shipped files are compared with the level files and character
 * skins that lie beside them, and the shared instances are then changed to show that reads are
 * copies and that flags last until the next start. Damaged texts go straight to the parsers, which
 * keep the entries before the first bad one, or a one-entry fallback, and log one error. The
 * folder is shared state as well, so the tests that move it put the shipped one back at their end.
 */
#include "game/progress/catalogues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "game/progress/catalogue_loader.h"
#include "platform/engine/errors.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

using game::Catalogues;
using game::Character;
using game::Level;
using game::LevelDataBase;
using game::ShopOutfiCharaterDB;
using progresstest::ProgressTest;

using CataloguesTest = ProgressTest;

// Levels and skeletons lie in folders next to the catalogues' own, so the parent is the common
// root. This counts on Folder() having no trailing slash, for which parent_path would strip only
// the slash.
std::string ContentDir() { return std::filesystem::path(Catalogues::Folder()).parent_path(); }

TEST_F(CataloguesTest, TheShippedLevelsAreOnePerLevelFileWithLevelOneUnlocked) {
  int levelFiles = 0;
  // regex_match has to cover the whole file name, so level12.txt counts while a name with anything
  // before or after that pattern does not.
  const std::regex levelFile(R"(level\d+\.txt)");
  for (const auto& entry : std::filesystem::directory_iterator(ContentDir() + "/levels")) {
    levelFiles += std::regex_match(entry.path().filename().string(), levelFile);
  }
  const LevelDataBase& levels = Catalogues::Levels();
  ASSERT_EQ(levels.LevelCount(), levelFiles);
  for (int k = 0; k < levels.LevelCount(); ++k) {
    // Entries count from 0 and the levels a player sees from 1, hence the k + 1 in the message.
    // Each index must equal its position, and only position 0 starts unlocked.
    EXPECT_EQ(levels.GetLevel(k), (Level{k, k == 0})) << "level " << k + 1;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CataloguesTest, TheShippedOutfitsAreBasicOwnedAndTheRestForSale) {
  const ShopOutfiCharaterDB& outfits = Catalogues::Outfits();
  ASSERT_GE(outfits.CharactersCount(), 8);
  EXPECT_EQ(outfits.GetCharacter(0), (Character{0, "Basic", true, 0}));
  std::set<std::string> names;
  // Starts at 1 because the basic outfit, checked above, is the one that is owned and free. It
  // also gives every outfit here a predecessor for the price comparison, in which equal prices are
  // allowed.
  for (int position = 1; position < outfits.CharactersCount(); ++position) {
    const Character outfit = outfits.GetCharacter(position);
    EXPECT_EQ(outfit.index, position);
    EXPECT_FALSE(outfit.isPurchased) << outfit.name;
    EXPECT_GE(outfit.price, 250) << outfit.name;
    EXPECT_GE(outfit.price, outfits.GetCharacter(position - 1).price) << "the shop gets dearer";
    EXPECT_FALSE(outfit.name.empty());
    EXPECT_TRUE(names.insert(outfit.name).second) << "two outfits named " << outfit.name;
  }
  EXPECT_TRUE(Errors().empty());
}

// An outfit's index names its skin; both characters must have it.
TEST_F(CataloguesTest, EveryOutfitHasItsSkinOnTheRunnerAndTheCat) {
  for (const char* skeleton : {"runner.json", "cat.json"}) {
    std::ifstream in(ContentDir() + "/skeletons/" + skeleton);
    // A skeleton file that can't be opened gives the parser an empty stream, which throws and so
    // fails the test instead of passing it with no skins checked.
    const nlohmann::json skins = nlohmann::json::parse(in)["skins"];
    for (const Character& outfit : Catalogues::Outfits().characters) {
      // The first outfit's skin goes by name and the others by their index as text, so index 3
      // needs a skin called "3".
      const std::string skin = outfit.index == 0 ? "Basic" : std::to_string(outfit.index);
      EXPECT_TRUE(skins.contains(skin)) << skeleton << " has no skin " << skin;
    }
  }
}

// Held as a reference, a read still does not follow the catalogue: had the reads handed out the
// entries themselves, the flags set afterwards would show in them.
TEST_F(CataloguesTest, ReadsAreCopies) {
  LevelDataBase& levels = Catalogues::Levels();
  ShopOutfiCharaterDB& outfits = Catalogues::Outfits();
  // Binding a returned value to a const reference keeps that temporary alive to the end of the
  // test, so these stay valid and hold what was read here.
  const Level& level = levels.GetLevel(1);
  const Character& outfit = outfits.GetCharacter(1);
  const std::string name = outfit.name;
  levels.UnlockLevel(1);
  outfits.PurchaseCharacter(1);
  // The catalogue's list is written to directly, since the calls above change only flags and a
  // shared name would otherwise go unnoticed.
  outfits.characters[1].name = "changed";

  EXPECT_EQ(level, (Level{1, false}));
  EXPECT_FALSE(outfit.isPurchased);
  EXPECT_EQ(outfit.name, name);
  EXPECT_TRUE(levels.GetLevel(1).isUncloked) << "while the catalogue itself changed";
  EXPECT_TRUE(outfits.GetCharacter(1).isPurchased);
}

TEST_F(CataloguesTest, FlagsSetInARunStayForTheRunAndAreGoneAtTheNextStart) {
  LevelDataBase& levels = Catalogues::Levels();
  ShopOutfiCharaterDB& outfits = Catalogues::Outfits();
  // Setting a flag twice, or one that is set already, must be harmless: the flags only ever go on
  // here, and a toggle would turn them off again.
  levels.UnlockLevel(2);
  levels.UnlockLevel(2);
  levels.UnlockLevel(0);  // already unlocked
  outfits.PurchaseCharacter(3);
  outfits.PurchaseCharacter(3);
  outfits.PurchaseCharacter(0);  // owned from the start

  // Another screen later in the run sees the same instance.
  EXPECT_EQ(&Catalogues::Levels(), &levels);
  EXPECT_TRUE(Catalogues::Levels().GetLevel(2).isUncloked);
  EXPECT_TRUE(Catalogues::Levels().GetLevel(0).isUncloked);
  // The neighbour of the unlocked level stays locked, so the call touched only the position it was
  // given.
  EXPECT_FALSE(Catalogues::Levels().GetLevel(1).isUncloked);
  EXPECT_TRUE(Catalogues::Outfits().GetCharacter(3).isPurchased);
  EXPECT_TRUE(Catalogues::Outfits().GetCharacter(0).isPurchased);
  EXPECT_EQ(Catalogues::Outfits().GetCharacter(3).price, outfits.GetCharacter(3).price);

  // Stands for the next start of the game. The flags fall back to what the catalogue files say, so
  // level position 0 is unlocked again while position 2 and outfit 3 lose what the run gave them.
  Restart();
  EXPECT_FALSE(Catalogues::Levels().GetLevel(2).isUncloked);
  EXPECT_TRUE(Catalogues::Levels().GetLevel(0).isUncloked);
  EXPECT_FALSE(Catalogues::Outfits().GetCharacter(3).isPurchased);
  EXPECT_EQ(&Catalogues::Levels(), &levels);  // screens holding it never dangle
}

TEST_F(CataloguesTest, PositionsOutsideTheCataloguesAreEngineIndexErrors) {
  LevelDataBase& levels = Catalogues::Levels();
  ShopOutfiCharaterDB& outfits = Catalogues::Outfits();
  // The nearest bad position on either side: -1, and the count itself, which is one past the last
  // entry. The calls that write must refuse it just as those that read do.
  for (int bad : {-1, levels.LevelCount()}) {
    EXPECT_THROW(levels.GetLevel(bad), engine::IndexOutOfRangeError) << bad;
    EXPECT_THROW(levels.UnlockLevel(bad), engine::IndexOutOfRangeError) << bad;
  }
  for (int bad : {-1, outfits.CharactersCount()}) {
    EXPECT_THROW(outfits.GetCharacter(bad), engine::IndexOutOfRangeError) << bad;
    EXPECT_THROW(outfits.GetIndexChar(bad), engine::IndexOutOfRangeError) << bad;
    EXPECT_THROW(outfits.PurchaseCharacter(bad), engine::IndexOutOfRangeError) << bad;
  }
}

// The two overloads share a name: without an argument it reads the number, with one it stores it.
// The number starts at 0 and has no tie to the list, so storing 3 neither adds nor drops entries.
TEST_F(CataloguesTest, TheLevelCountScratchIsItsOwnNumber) {
  LevelDataBase& levels = Catalogues::Levels();
  const int entries = levels.LevelCount();
  EXPECT_EQ(levels.SetLevelCount(), 0);
  levels.SetLevelCount(3);
  EXPECT_EQ(levels.SetLevelCount(), 3);
  EXPECT_EQ(levels.LevelCount(), entries);
}

TEST_F(CataloguesTest, GetIndexCharReadsTheOutfitsIndexNotItsPosition) {
  // Built by hand because in the shipped catalogue every index equals its position, and a mix-up
  // of the two could not show. Here position 1 holds index 7.
  ShopOutfiCharaterDB shop{.characters = {{0, "Basic", true, 0}, {7, "Caped Hero", false, 900}}};
  EXPECT_EQ(shop.GetIndexChar(1), 7);
  EXPECT_EQ(shop.CharactersCount(), 2);
}

// A damaged text and what must come of it: how many entries survive, and a piece of the message
// that has to be in the log.
struct BadCatalogue {
  const char* name;
  const char* text;
  int kept;  // entries kept before the bad one; 0 means the fallback
  const char* says;
};

// Reading stops at the first bad entry and does not skip over it. In the case with 1e400, entries
// 0 and 1 are kept and entry 3 is dropped although it is sound, so the count is 2. The 32-bit case
// uses 4294967296, which is 2 to the power of 32 and so one more than even an unsigned 32-bit
// number holds; being entry 0, it leaves nothing to keep.
TEST_F(CataloguesTest, ADamagedLevelCatalogueKeepsWhatItCanAndSaysWhere) {
  const BadCatalogue cases[] = {
      {"not JSON", "{\"levels\": [", 0, "not valid JSON"},
      {"no list", "{\"level\": []}", 0, "the single list \"levels\""},
      {"empty list", "{\"levels\": []}", 0, "is empty"},
      {"a typo in a field",
       R"({"levels": [{"index": 0, "isUncloked": true}, {"index": 1, "isUnlocked": false}]})", 1,
       "entry 1 has an unknown field \"isUnlocked\""},
      {"a field missing",
       R"({"levels": [{"index": 0, "isUncloked": true}, {"index": 1, "isUncloked": false},
                      {"index": 2}]})",
       2, "entry 2 has no \"isUncloked\""},
      {"a wrong type", R"({"levels": [{"index": 0, "isUncloked": "yes"}]})", 0,
       "entry 0 \"isUncloked\" must be true or false"},
      {"a number too big", R"({"levels": [{"index": 4294967296, "isUncloked": true}]})", 0,
       "\"index\" must be a 32-bit whole number"},
      {"a number too big for any type",
       R"({"levels": [{"index": 0, "isUncloked": true}, {"index": 1, "isUncloked": false},
                      {"index": 1e400, "isUncloked": false}, {"index": 3, "isUncloked": false}]})",
       2, "entry 2 is not valid JSON (" /* the JSON library's words follow */},
      {"cut off after whole entries",
       R"({"levels": [{"index": 0, "isUncloked": true}, {"index": 1, "isUncloked": false}, )", 2,
       "entry 2 is not valid JSON"},
      {"cut off inside an entry", R"({"levels": [{"index": 0, "isUncloked": true}, {"ind)", 1,
       "entry 1 is not valid JSON"},
  };
  for (const BadCatalogue& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the log so that the count of errors below belongs to this case alone.
    log.Take();
    // The text is passed in directly; the path is there to be named in the message.
    LevelDataBase levels = game::ParseLevelDataBase(c.text, "/shipped/levels.json");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("'/shipped/levels.json': ")) << Errors()[0];
    EXPECT_TRUE(log.Contains(c.says)) << Errors()[0];
    // With nothing kept the list must still not be empty, so the parser puts in one unlocked level
    // and says so. Otherwise the entries before the bad one stand, without a fallback.
    if (c.kept == 0) {
      EXPECT_TRUE(log.Contains("the game goes on with level 1 only")) << Errors()[0];
      ASSERT_EQ(levels.LevelCount(), 1);
      EXPECT_EQ(levels.GetLevel(0), (Level{0, true}));
    } else {
      EXPECT_EQ(levels.LevelCount(), c.kept);
    }
  }
}

// The same rules for outfits, with the checks that only they need: a price of -5 fits in 32 bits
// but is still refused, and a name must be text. The fallback is the basic outfit, owned and free,
// so there is something to wear.
TEST_F(CataloguesTest, ADamagedOutfitCatalogueKeepsWhatItCanAndSaysWhere) {
  const BadCatalogue cases[] = {
      {"not JSON", "", 0, "not valid JSON"},
      {"a negative price",
       R"({"characters": [{"index": 0, "name": "Basic", "isPurchased": true, "price": 0},
                          {"index": 1, "name": "Sporty Cap", "isPurchased": false, "price": -5}]})",
       1, "entry 1 \"price\" must be a 32-bit whole number, 0 or more"},
      {"a name that is not text",
       R"({"characters": [{"index": 0, "name": 3, "isPurchased": true, "price": 0}]})", 0,
       "\"name\" must be text"},
      {"an entry that is not an object", R"({"characters": [7]})", 0, "entry 0 is not an object"},
      {"an index too big for any type",
       R"({"characters": [{"index": 0, "name": "Basic", "isPurchased": true, "price": 0},
                          {"index": 1e400, "name": "Cap", "isPurchased": false, "price": 5}]})",
       1, "entry 1 is not valid JSON"},
  };
  for (const BadCatalogue& c : cases) {
    SCOPED_TRACE(c.name);
    log.Take();
    ShopOutfiCharaterDB outfits = game::ParseShopOutfiCharaterDB(c.text, "outfits.json");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(log.Contains(c.says)) << Errors()[0];
    if (c.kept == 0) {
      EXPECT_TRUE(log.Contains("the game goes on with the basic outfit only")) << Errors()[0];
      ASSERT_EQ(outfits.CharactersCount(), 1);
      EXPECT_EQ(outfits.GetCharacter(0), (Character{0, "Basic", true, 0}));
    } else {
      EXPECT_EQ(outfits.CharactersCount(), c.kept);
    }
  }
}

// A shop card shows the name, laid out every frame it is drawn: a name without bound would
// hold up the shop. It is cut to its bound, in whole characters, and the entry is kept.
TEST_F(CataloguesTest, AnOutfitNamePastItsBoundIsCutAndSaysSo) {
  std::string longName;
  for (int i = 0; i < 100000; ++i) longName += "\xC3\xA9";  // é, two bytes each
  // The raw string is closed and reopened around the long name, which puts it inside the quotes of
  // entry 1.
  const std::string text = R"({"characters": [{"index": 0, "name": "Basic", "isPurchased": true,
                           "price": 0}, {"index": 1, "name": ")" +
                           longName + R"(", "isPurchased": false, "price": 5}]})";
  ShopOutfiCharaterDB outfits = game::ParseShopOutfiCharaterDB(text, "outfits.json");
  ASSERT_EQ(outfits.CharactersCount(), 2);
  // The bound counts characters, not bytes: 40 characters of two bytes each make the 80 bytes kept
  // here.
  EXPECT_EQ(outfits.GetCharacter(1).name, longName.substr(0, 80));
  EXPECT_EQ(outfits.GetCharacter(0).name, "Basic");
  EXPECT_TRUE(
      log.Contains("[Catalogue] 'outfits.json': entry 1 \"name\" is longer than 40 characters; it "
                   "is cut there."));
  // A cut name is reported in the log but not as an error, unlike damage that costs entries.
  EXPECT_TRUE(Errors().empty());
}

// The catalogues come from the folder they are given; a file missing there falls back.
TEST_F(CataloguesTest, TheFolderCanBeMovedAndAMissingFileFallsBack) {
  // Kept so that the last line can put it back; the folder is set for the whole process, not for
  // this test's fixture.
  const std::string shipped = Catalogues::Folder();
  // Makes sure that the 2 expected further down can only come from the moved file, and has the
  // levels loaded before the folder changes.
  ASSERT_NE(Catalogues::Levels().LevelCount(), 2);  // loaded from the shipped folder first
  const std::string moved = data.path() + "/content/catalogues";
  std::filesystem::create_directories(moved);
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the catalogues read it.
  std::ofstream(moved + "/levels.json")
      << R"({"levels": [{"index": 0, "isUncloked": true}, {"index": 1, "isUncloked": true}]})";
  Catalogues::SetFolder(moved);

  EXPECT_EQ(Catalogues::Folder(), moved);
  EXPECT_EQ(Catalogues::Levels().LevelCount(), 2) << "a new folder is read afresh";
  EXPECT_TRUE(Catalogues::Levels().GetLevel(1).isUncloked);
  EXPECT_EQ(Catalogues::Outfits().CharactersCount(), 1);  // no outfits.json there
  EXPECT_TRUE(log.Contains("'" + moved + "/outfits.json' can't be read"));
  Catalogues::SetFolder(shipped);
}

TEST_F(CataloguesTest, WithNoFolderTheyRefuseRatherThanGuess) {
  const std::string shipped = Catalogues::Folder();
  Catalogues::SetFolder("");
  // Unlike a missing file, which falls back to one entry, an unset folder is an error to the
  // caller. SetFolder itself accepts it; the refusal comes when a catalogue is asked for.
  EXPECT_THROW(Catalogues::Levels(), engine::EngineError);
  EXPECT_THROW(Catalogues::Outfits(), engine::EngineError);
  Catalogues::SetFolder(shipped);
}

}  // namespace
