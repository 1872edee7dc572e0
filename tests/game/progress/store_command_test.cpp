// The headless driver's `store` command and report field, and the executable's --data-dir,
// PAWPATH_DATA_DIR and `save dump`.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/files.h"
#include "tests/game/progress/progress_fixture.h"
#include "tests/support/harness.h"

namespace {

using game::Catalogues;
using game::GameDataManager;
using nlohmann::json;
using progresstest::ReadBytes;
using progresstest::WriteBytes;
using testsupport::Harness;

// Follows seven store operations through to the report, the catalogues and the log. The coins end
// at 300 - 50 = 250. The two selections replace a single value, while the unlocked levels and
// purchased characters are lists that grow with each call.
TEST(StoreCommandTest, EachOperationReachesTheStoreAndTheReportShowsIt) {
  Harness h;
  json report = h.Report(
      "store AddCoins 300\n"
      "store SpendCoins 50\n"
      "store SetSelectCharOutfit 3\n"
      "store SetSelectedLevel 2\n"
      "store AddLevelUnlocked 1\n"
      "store AddLevelUnlocked 2\n"
      "store AddPurchasedCharacter 3\n");
  // Compares the whole object, so a field added to the report's store section must be added here
  // too.
  EXPECT_EQ(report["store"], json({{"coin", 250},
                                   {"selectCharacterIndex", 3},
                                   {"selectedIndexLevel", 2},
                                   {"levelUnlocked", {1, 2}},
                                   {"purchasedCharactersIndexes", {3}}}));
  // The store hands back catalogue entries for the indexes the report shows as plain numbers.
  EXPECT_EQ(GameDataManager::GetSelectedCharOutfit(), Catalogues::Outfits().GetCharacter(3));
  EXPECT_EQ(GameDataManager::GetLevelSelected(), Catalogues::Levels().GetLevel(2));
  int saves = 0;
  for (const json& line : report["log"]) {
    // Adds the bool as 0 or 1. Matching the end of the text keeps out other log lines, such as
    // those that say "Loaded.".
    saves += line["text"].get<std::string>().ends_with("Saved.</color>");
  }
  // One save for each of the seven commands: an operation that skipped its save, or saved twice,
  // would change the count.
  EXPECT_EQ(saves, 7);
}

// The process id in the folder's name keeps test processes running side by side out of each
// other's saves.
TEST(StoreCommandTest, TheNextRunOnTheSameFolderFindsTheProgress) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("pawpath-next-run-" + std::to_string(getpid())))
          .string();
  {
    // The inner scope ends the first run before the second begins, so the second has to read the
    // progress from the files and cannot find it in memory.
    Harness first(folder);
    first.Do("store AddCoins 40\nstore AddPurchasedCharacter 2\nstore SetSelectCharOutfit 2");
  }
  {
    Harness second(folder);
    // `store Start` changes no value but starts the store, and without a started store the report
    // has no "store" field to read.
    json store = second.Report("store Start")["store"];
    EXPECT_EQ(store["coin"], 40);
    EXPECT_EQ(store["purchasedCharactersIndexes"], json({2}));
    EXPECT_EQ(store["selectCharacterIndex"], 2);
  }
  EXPECT_TRUE(std::filesystem::exists(folder)) << "a given folder stays";
  std::filesystem::remove_all(folder);
}

// A harness built without a folder makes its own and removes it at its end, unlike one that is
// given a folder.
TEST(StoreCommandTest, EachHarnessIsANewPlayerOnAFolderOfItsOwn) {
  std::string firstFolder;
  {
    Harness first;
    // Copied out of the scope because the path is still needed once the harness is gone.
    firstFolder = first.dataDir();
    first.Do("store AddCoins 9");
    EXPECT_EQ(engine::Application::persistentDataPath(), firstFolder);
  }
  EXPECT_FALSE(std::filesystem::exists(firstFolder));
  Harness second;
  EXPECT_NE(second.dataDir(), firstFolder);
  EXPECT_EQ(second.Report("store Start")["store"]["coin"], 0);
}

// The store starts on first use, and asking for a report must not count as use, or reporting would
// itself load the records.
TEST(StoreCommandTest, ReportingAloneDoesNotStartTheStore) {
  Harness h;
  // A scene that asks nothing of the store: a level's cat reads the selected outfit at once.
  h.engine.RegisterScene("Empty", [] {});
  json report = h.Report("scene Empty");
  EXPECT_FALSE(report.contains("store"));
  for (const json& line : report["log"]) {
    EXPECT_EQ(line["text"].get<std::string>().find("Loaded."), std::string::npos) << line;
  }
  EXPECT_FALSE(GameDataManager::HasStarted());
  // The same harness reports the field once the store has started, which ties its absence above to
  // the store not having started.
  EXPECT_TRUE(h.Report("store Start").contains("store"));
}

// The cases are, in order: no operation, a missing argument, one that is not a number, one too
// many, an unknown operation, and a well-formed call whose index is not in the catalogue. Only the
// last gets past the usage check, so it has a message of its own.
TEST(StoreCommandTest, BadStoreCommandsAreRefused) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"store", "usage: store Start"},
      {"store AddCoins", "usage: store"},
      {"store AddCoins many", "usage: store"},
      {"store AddCoins 1 2", "usage: store"},
      {"store Fly 3", "usage: store"},
      {"store SetSelectCharOutfit 99", "no outfit has index 99"},
  };
  Harness h;
  for (const Case& c : cases) {
    std::string error = h.Refusal(c.line);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " → " << error;
  }
}

// A level position outside the catalogue is the game's own setup error: logged, nothing saved.
TEST(StoreCommandTest, ALevelOutsideTheCatalogueIsLoggedAndChangesNothing) {
  // The valid selection comes first so that there is a file on disk and a known position, 2, for
  // the refused one to leave alone.
  Harness h;
  h.Report("store SetSelectedLevel 2");  // its lines go with this report
  const std::string file = h.dataDir() + "/GameData/level-data.txt";
  const std::vector<std::uint8_t> saved = ReadBytes(file);
  json report = h.Report("store SetSelectedLevel 99");
  EXPECT_EQ(report["store"]["selectedIndexLevel"], 2);
  bool logged = false;
  for (const json& line : report["log"]) {
    const std::string text = line["text"].get<std::string>();
    // Both conditions must hold on the same line; an error about something else does not count.
    logged |= line["level"] == "error" && text.find("IndexOutOfRangeError") != std::string::npos;
    EXPECT_EQ(text.find("Saved."), std::string::npos) << "nothing is saved: " << text;
  }
  EXPECT_TRUE(logged) << report["log"];
  // The report above shows the value in memory is unchanged; this shows the same of the file, byte
  // for byte.
  EXPECT_EQ(ReadBytes(file), saved);
  // Equal bytes would also result from two reads of a file that cannot be opened, since ReadBytes
  // then gives an empty vector. Decoding shows that there was a real record.
  EXPECT_EQ(nrbf::DecodeLevelData(saved)->selectedIndexLevel, 2);
}

// The built executable, beside this test binary's folder.
std::string PawpathBinary() {
  // Starts from the running test's own path, so the working directory does not matter: a test at
  // /build/tests/all leads to /build/app/pawpath. It needs Linux's /proc; read_symlink throws
  // where the link does not exist.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "app" / "pawpath").string();
}

struct ProcessRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the executable through the shell and waits for it, with its three streams tied to temporary
// files. The arguments go into the command as they are, so callers quote their own paths. The file
// names differ by process only, so calls within one process must follow one another.
ProcessRun RunPawpath(const std::string& arguments, const std::string& input = "",
                      const std::string& environment = "") {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string tag = std::to_string(getpid());
  const std::string in = (dir / ("pawpath-in-" + tag)).string();
  const std::string out = (dir / ("pawpath-out-" + tag)).string();
  const std::string err = (dir / ("pawpath-err-" + tag)).string();
  // The unnamed stream closes at the end of this statement, so the input is fully written before
  // the child opens it.
  std::ofstream(in) << input;
  // An assignment in front of a command reaches that command alone, so a variable set for one run
  // does not leak into this process or the next run.
  std::string command = environment + " '" + PawpathBinary() + "' " + arguments + " <'" + in +
                        "' >'" + out + "' 2>'" + err + "'";
  int status = std::system(command.c_str());
  // -1 stands for a shell that did not exit normally, such as one ended by a signal. It cannot be
  // mistaken for a real exit code, which lies between 0 and 255.
  ProcessRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", ""};
  auto bytes = ReadBytes(out);
  run.out.assign(bytes.begin(), bytes.end());
  bytes = ReadBytes(err);
  run.err.assign(bytes.begin(), bytes.end());
  // Removed only after both outputs have been read into the result.
  for (const std::string& file : {in, out, err}) std::filesystem::remove(file);
  return run;
}

class PawpathProcessTest : public progresstest::ProgressTest {
 protected:
  // A skip in SetUp keeps the test's body from running, so a build without the executable skips
  // these tests and does not fail them.
  void SetUp() override {
    if (!std::filesystem::exists(PawpathBinary())) GTEST_SKIP() << "no " << PawpathBinary();
  }
};

TEST_F(PawpathProcessTest, TheDataFolderComesFromTheOptionOrTheEnvironment) {
  // Each run gets its own folder and its own amount, 7 or 8, so a save that landed in the wrong
  // place would show.
  const std::string byOption = data.path() + "/by-option";
  const std::string byEnvironment = data.path() + "/by-env";
  ProcessRun first =
      RunPawpath("--headless --data-dir '" + byOption + "' --script -", "store AddCoins 7\n");
  ProcessRun second = RunPawpath("--headless --script -", "store AddCoins 8\n",
                                 "PAWPATH_DATA_DIR='" + byEnvironment + "'");
  // Checked before the records are decoded, since a failed run may have left no file to decode.
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(nrbf::DecodePlayerData(ReadBytes(byOption + "/GameData/player-data.txt"))->coin, 7);
  EXPECT_EQ(nrbf::DecodePlayerData(ReadBytes(byEnvironment + "/GameData/player-data.txt"))->coin,
            8);
}

TEST_F(PawpathProcessTest, SaveDumpPrintsAStreamAsJsonOrFailsClearly) {
  // 321 is the record's first member, which is why the dump is expected to show it at members[0].
  ASSERT_TRUE(game::BinarySerializer::Save(game::PlayerData{321, 4}, "player-data.txt"));
  const std::string path = SavePath("player-data.txt");
  ProcessRun dump = RunPawpath("save dump '" + path + "'");
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  json parsed = json::parse(dump.out);
  EXPECT_EQ(parsed["records"][0]["class"], "PlayerData");
  EXPECT_EQ(parsed["records"][0]["members"][0]["value"], 321);

  WriteBytes(data.path() + "/cut", {0, 1, 0, 0, 0});
  struct Case {
    const char* name;
    std::string file;
    const char* says;
  };
  const Case cases[] = {
      {"truncated", data.path() + "/cut", "is not a readable MS-NRBF stream: at byte"},
      {"missing", data.path() + "/none", "No such file or directory"},
      {"a folder", data.path(), "it is a folder, not a file"},
  };
  for (const Case& c : cases) {
    ProcessRun bad = RunPawpath("save dump '" + c.file + "'");
    EXPECT_EQ(bad.exitCode, 1) << c.name;
    EXPECT_NE(bad.err.find(c.says), std::string::npos) << c.name << ": " << bad.err;
    // Errors go to stderr only, so whoever reads the dump from stdout never gets half a document.
    EXPECT_TRUE(bad.out.empty()) << c.name;
  }
}

// The lock file is only a name in the folder: a player who deletes it while the game runs
// still cannot start a second game there.
TEST_F(PawpathProcessTest, DeletingTheLockFileLetsNoSecondGameIn) {
  const std::string folder = data.path() + "/shared";
  engine::Application::SetPersistentDataPath(folder);
  ASSERT_TRUE(engine::Application::LockPersistentDataPath());  // this process is the first game
  std::filesystem::remove(folder + "/pawpath.lock");

  // The second game is a separate process, while this one still holds the lock whose file name is
  // gone.
  ProcessRun second =
      RunPawpath("--headless --data-dir '" + folder + "' --script -", "store AddCoins 7\n");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("Can't take the data folder '" + folder + "': another Pawpath process"),
            std::string::npos)
      << second.err;
  EXPECT_FALSE(std::filesystem::exists(folder + "/GameData")) << "it saved nothing";
  // Points this process back at the fixture's own folder, which the test had swapped for the
  // shared one.
  engine::Application::SetPersistentDataPath(data.path());
}

// One game per data folder: a second one says who has it and stops before touching a file.
TEST_F(PawpathProcessTest, ASecondGameOnTheSameDataFolderSaysSoAndStops) {
  const std::string folder = data.path() + "/shared";
  engine::Application::SetPersistentDataPath(folder);
  ASSERT_TRUE(engine::Application::LockPersistentDataPath());  // this process is the first game

  ProcessRun second =
      RunPawpath("--headless --data-dir '" + folder + "' --script -", "store AddCoins 7\n");
  EXPECT_EQ(second.exitCode, 1);
  // The number in the message is the holder's process id, and here the holder is this test
  // process.
  EXPECT_NE(
      second.err.find("Can't take the data folder '" + folder + "': another Pawpath process (" +
                      std::to_string(getpid()) + ") is using it"),
      std::string::npos)
      << second.err;
  EXPECT_TRUE(second.out.empty());
  EXPECT_FALSE(std::filesystem::exists(folder + "/GameData")) << "it saved nothing";

  // Once the first game has let go, the folder is free again.
  engine::Application::SetPersistentDataPath(data.path() + "/elsewhere");
  // This process now locks a different folder, and the next run shows that the shared one can be
  // taken again.
  ASSERT_TRUE(engine::Application::LockPersistentDataPath());
  ProcessRun later =
      RunPawpath("--headless --data-dir '" + folder + "' --script -", "store AddCoins 7\n");
  EXPECT_EQ(later.exitCode, 0) << later.err;
  // 7 and not 14: the run that was turned away added nothing.
  EXPECT_EQ(nrbf::DecodePlayerData(ReadBytes(folder + "/GameData/player-data.txt"))->coin, 7);
  engine::Application::SetPersistentDataPath(data.path());
}

}  // namespace
