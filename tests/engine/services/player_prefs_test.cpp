/*
 * Checks that preferences survive from one run to the next, and what happens to the file when it
 * is damaged, unreadable or can't be written. Tests store values through PlayerPrefs, call Restart
 * to have the file read again, and compare what comes back. Side effects are checked through the
 * captured log and the names in the temporary data folder, so a file moved, left over or written
 * by mistake is noticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "tests/engine/services/file_faults.h"
#include "tests/engine/services/temp_folder.h"

namespace {

using engine::PlayerPrefs;
using servicestest::Listing;
using servicestest::ReadText;
using servicestest::TempFolder;
using servicestest::WriteText;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  PlayerPrefsTest() { engine::Debug::SetTerminalEnabled(false); }

  // Setting the data folder, even to the same one, reads the file again: the next run's view.
  void Restart() { engine::Application::SetPersistentDataPath(folder.path()); }

  // Counts what the capture holds now. Tests that need the errors of a single step call log.Take()
  // just before it to start from nothing.
  int ErrorCount() const {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == engine::LogLevel::Error;
    return n;
  }

  // Declared after the services and so destroyed before them: its destructor still sets the data
  // folder, which needs them alive.
  TempFolder folder;
  engine::LogCapture log;
};

TEST_F(PlayerPrefsTest, TheGamesKeysComeBackInTheNextRun) {
  PlayerPrefs::SetInt("lvSave", 7);
  PlayerPrefs::SetInt("giftbox", 1);
  PlayerPrefs::SetFloat("volMusic", 0.3f);
  PlayerPrefs::SetFloat("volSFX", 0.0f);
  PlayerPrefs::SetFloat("timeRescue", 75.4f);
  PlayerPrefs::SetString("name", "Cat \"Whiskers\" ✓");
  Restart();

  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("giftbox"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("volMusic", 1), 0.3f);
  // The default of 1 tells a stored zero from a key that was lost.
  EXPECT_EQ(PlayerPrefs::GetFloat("volSFX", 1), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("timeRescue"), 75.4f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Cat \"Whiskers\" ✓");
  EXPECT_EQ(ErrorCount(), 0);

  // A person can read the file: shortest decimals, one typed value per key.
  nlohmann::json file = nlohmann::json::parse(ReadText(PlayerPrefs::FilePath()));
  // 0.3f widened to a double is about 0.3000000119, which is not equal to 0.3. This holds only if
  // the file has the shortest decimal that gives the float back.
  EXPECT_EQ(file["volMusic"], nlohmann::json({{"float", 0.3}}));
  EXPECT_EQ(file["lvSave"], nlohmann::json({{"int", 7}}));
  // The exact listing also shows that saving leaves no helper file behind.
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("lvSave"));
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("timeRescue"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("x", "none"), "none");

  PlayerPrefs::SetFloat("volMusic", 0.5f);
  // A value of another type is not converted: 0.5 would have come back as 0, not as the default of
  // -1.
  EXPECT_EQ(PlayerPrefs::GetInt("volMusic", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("volMusic", "d"), "d");

  // A key holds one value: storing another type replaces it.
  PlayerPrefs::SetInt("volMusic", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("volMusic"), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat("volMusic", -1), -1.0f);
  // Nothing was stored by reading, and no file exists before the first set.
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

TEST_F(PlayerPrefsTest, ReadingCreatesNoFile) {
  PlayerPrefs::GetInt("lvSave");
  PlayerPrefs::HasKey("giftbox");
  EXPECT_TRUE(Listing(folder.path()).empty());
}

TEST_F(PlayerPrefsTest, FloatsComeBackBitForBitIncludingTheOnesJsonCannotHold) {
  // Besides fractions that binary can't hold exactly, these are negative zero, the largest float,
  // the smallest one above zero, and both infinities, for which JSON has no number.
  const float values[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          3.4028235e38f,
                          1e-45f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < std::size(values); ++i) {
    PlayerPrefs::SetFloat(std::string("f").append(std::to_string(i)), values[i]);
  }
  // Kept out of the table because NaN is not equal to itself, so EXPECT_EQ would fail even on a
  // correct result.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Restart();
  for (size_t i = 0; i < std::size(values); ++i) {
    // 42 is none of the stored values, so a lost key can't pass for one that came back.
    float back = PlayerPrefs::GetFloat(std::string("f").append(std::to_string(i)), 42);
    EXPECT_EQ(back, values[i]) << i;
    // -0.0f equals 0.0f, so the comparison above would miss a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(values[i])) << i;
  }
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PlayerPrefsTest, DeletionsAreKeptToo) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  // The key is deleted after both were saved, so it stays gone after the restart only if the
  // deletion itself reached the file.
  PlayerPrefs::DeleteKey("a");
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, StoringTheValueAlreadyThereWritesNothing) {
  PlayerPrefs::SetFloat("volSFX", 0.25f);
  // With the file gone, any write shows as the file coming back. The value is still in memory, and
  // that is what the next set is compared with.
  std::filesystem::remove(PlayerPrefs::FilePath());
  PlayerPrefs::SetFloat("volSFX", 0.25f);
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));
  PlayerPrefs::SetFloat("volSFX", 0.5f);
  EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath()));
}

TEST_F(PlayerPrefsTest, ADamagedFileIsKeptAsideAndTheGameStartsWithDefaults) {
  // Some of these aren't JSON, and some are JSON of the wrong shape. Others have numbers out of
  // range: 99999999999 is past a 32-bit int, 1e300 fits a double but not a float, and 1e400 fits
  // neither.
  const char* files[] = {
      "",
      "{\"lvSave\": {\"int\": 3}",  // cut short
      "[1, 2]",
      "{\"lvSave\": 3}",
      "{\"lvSave\": {\"int\": \"three\"}}",
      "{\"lvSave\": {\"int\": 99999999999}}",
      "{\"lvSave\": {\"int\": 3, \"float\": 3}}",
      "{\"volMusic\": {\"float\": \"loud\"}}",
      "{\"volMusic\": {\"float\": 1e300}}",
      "{\"lvSave\": {\"long\": 3}}",
      "\xff\xfe garbage",
      // A number past any double is an error of another kind than a syntax error.
      "{\"volMusic\": {\"float\": 1e400}}",
      "{\"lvSave\": {\"int\": -1e400}}",
  };
  for (const char* text : files) {
    SCOPED_TRACE(text);
    // Each case starts with an empty folder, or files set aside by earlier cases would upset the
    // listing below.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    WriteText(PlayerPrefs::FilePath(), text);
    // Drops the lines of the previous case, so that exactly one error is expected from this
    // restart.
    log.Take();
    Restart();

    EXPECT_FALSE(PlayerPrefs::HasKey("lvSave"));
    EXPECT_EQ(PlayerPrefs::GetFloat("volMusic", 1), 1.0f);
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(std::string("'").append(PlayerPrefs::FilePath()) + "' is damaged"));
    std::vector<std::string> names = Listing(folder.path());
    // An ASSERT, because the next lines read names[0].
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("prefs.json.damaged-")) << names[0];
    EXPECT_EQ(ReadText(folder / names[0]), text);

    // The next set starts a fresh file beside the one kept aside.
    PlayerPrefs::SetInt("lvSave", 2);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 2);
    // The fresh prefs.json and the one file set aside: the second restart found nothing damaged.
    EXPECT_EQ(Listing(folder.path()).size(), 2u);
  }
}

TEST_F(PlayerPrefsTest, AFailedWriteKeepsTheValueAndTheNextSaveWritesIt) {
  PlayerPrefs::SetInt("lvSave", 1);
  // Made read-only after the first set, so an older value of 1 is on disk when the write of 4
  // fails.
  servicestest::ReadOnlyFolder readOnly(folder.path());
  if (!readOnly.ok()) GTEST_SKIP() << readOnly.why();
  log.Take();

  PlayerPrefs::SetInt("lvSave", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 4);
  EXPECT_TRUE(log.Contains("[PlayerPrefs] The preferences were not saved"));
  EXPECT_TRUE(log.Contains(PlayerPrefs::FilePath()));

  readOnly.Undo();
  // Nothing was set since the failed write, so Save has to know by itself that 4 is still unsaved.
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 4);
}

// Nothing of such a file was read, so nothing says it is damaged: it is neither moved nor written
// over, the game goes on with defaults, and the log names the file.
TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverWrittenOver) {
  using Fault = std::optional<servicestest::UnreadableFile>;
  struct Case {
    const char* name;
    // The fault is handed in by the caller so that it lasts through the checks, after spoil has
    // returned.
    bool (*spoil)(const std::string& path, Fault& fault);  // false: not to be had here
  };
  const Case cases[] = {
      {"a folder",
       [](const std::string& path, Fault&) {
         // The file has to go first: a folder can't be created under a name that a file holds.
         std::filesystem::remove(path);
         std::filesystem::create_directories(path + "/inside");
         return true;
       }},
      {"a link to good preferences",
       [](const std::string& path, Fault&) {
         // The link leads to a readable file with lvSave 3, yet the checks below expect the
         // default, so a link is not followed even when its target is good.
         std::filesystem::rename(path, path + "-real");
         std::filesystem::create_symlink(path + "-real", path);
         return true;
       }},
      // Last: where the fault can't be had, the rest has run.
      {"an I/O error",
       [](const std::string& path, Fault& fault) {
         fault.emplace(path);
         return fault->ok();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    WriteText(PlayerPrefs::FilePath(), "{\"lvSave\": {\"int\": 3}}");
    Fault fault;
    if (!c.spoil(PlayerPrefs::FilePath(), fault)) {
      // Reading fault is valid only because the one case that can return false fills it first. A
      // new case that returns false must do so too.
      GTEST_SKIP() << fault->why();
    }
    // Taken after the file is spoiled and before the restart, so it has the extra names the case
    // itself made.
    const std::vector<std::string> before = Listing(folder.path());
    log.Take();
    Restart();

    // The default of -1 differs from the 3 in the file, so a value that was read after all would
    // be seen.
    EXPECT_EQ(PlayerPrefs::GetInt("lvSave", -1), -1);
    EXPECT_TRUE(log.Contains(std::string("'").append(PlayerPrefs::FilePath()) + "' can't be read"));
    PlayerPrefs::SetInt("lvSave", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 9) << "kept in memory for the run";
    EXPECT_TRUE(log.Contains("not saved over"));
    EXPECT_EQ(Listing(folder.path()), before) << "nothing moved, nothing written";
  }
}

// The player's own case: preferences the game has no permission to read. Writing new ones over
// them would succeed, and would lose them.
TEST_F(PlayerPrefsTest, PreferencesThePlayerMayNotReadAreNeverWrittenOver) {
  const std::string kept = "{\"lvSave\": {\"int\": 3}}";
  WriteText(PlayerPrefs::FilePath(), kept);
  // The callback reports by number: 0 is success, 1 to 3 name the check that failed, and a
  // negative status means it could not be run as such a user.
  int status =
      servicestest::AsPlayerWithoutPermission(PlayerPrefs::FilePath(), {folder.path()}, [&] {
        Restart();
        if (PlayerPrefs::HasKey("lvSave")) return 1;
        PlayerPrefs::SetInt("lvSave", 9);
        if (PlayerPrefs::GetInt("lvSave") != 9) return 2;
        if (!log.Contains("not saved over")) return 3;
        return 0;
      });
  if (status < 0) GTEST_SKIP() << "no unprivileged user to be had";
  EXPECT_EQ(status, 0) << "1: a key read, 2: not kept in memory, 3: not logged";
  // Compares the content, since a file written over would keep the same name in the listing.
  EXPECT_EQ(ReadText(PlayerPrefs::FilePath()), kept);
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PlayerPrefsTest, TheFirstSetCreatesTheDataFolder) {
  // The data folder setting still points at the removed path, so the set has to create the folder
  // before the file.
  std::filesystem::remove_all(folder.path());
  PlayerPrefs::SetInt("giftbox", 1);
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json"));
}

}  // namespace
