/*
 * Tests how a data folder is accepted or refused, at two levels. Two tests call
 * app::DataDirProblem directly, where an empty string means the folder can be used and other text
 * is the complaint. The other two run the built game through Shell and check its exit status of 2
 * and its message. Every test works inside the fixture's scratch folder.
 */
#include "app/lib/data_dir_option.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/engine/text.h"
#include "platform/files.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;
using engine::Quoted;

// The command's wait status and what it printed.
std::pair<int, std::string> Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // The loop above reads to end of file first, so the child can't block on a full pipe while
  // pclose waits for it.
  return {pclose(pipe), output};
}

class DataDirOptionTest : public ::testing::Test {
 protected:
  DataDirOptionTest() : scratch(engine::Files::MakeTemporaryFolder("pawpath-datadir")) {
    // The temporary stream closes at the end of this statement, so the file is on disk before a
    // test body runs.
    std::ofstream(scratch + "/a-file") << "not a folder";
  }
  // remove_all deletes symbolic links without following them, so the link loop one test makes is
  // removed too.
  ~DataDirOptionTest() override { fs::remove_all(scratch); }

  std::string scratch;
};

TEST_F(DataDirOptionTest, AnEmptyOrUnusableFolderIsRefusedByName) {
  struct Case {
    std::string dir;
    std::string says;
  };
  const Case cases[] = {
      {"", "--data-dir is empty"},
      {scratch + "/a-file", "--data-dir " + Quoted(scratch + "/a-file") + " is not a folder"},
      {scratch + "/a-file/inside",
       "--data-dir " + Quoted(scratch + "/a-file/inside") + " is not a folder"},
      {scratch + "/\x1b[31m", "--data-dir " + Quoted(scratch + "/\x1b[31m")},
  };
  // Makes the last case's path an existing regular file. Its expected text stops after the quoted
  // name, so the rest of that message is left open.
  std::ofstream(scratch + "/\x1b[31m") << "a file with a terminal's escape for a name";
  for (const Case& c : cases) {
    std::string problem = app::DataDirProblem(c.dir);
    // Position 0 means the message starts with the expected text; a match further in fails.
    EXPECT_EQ(problem.find(c.says), 0u) << problem;
    EXPECT_EQ(problem.find('\x1b'), std::string::npos) << "a raw escape reached the message";
  }
}

TEST_F(DataDirOptionTest, AMissingFolderIsMadeAndAnExistingOneIsTaken) {
  EXPECT_EQ(app::DataDirProblem(scratch), "");
  // Neither "new" nor "deeper" exists yet, so both levels have to be made.
  EXPECT_EQ(app::DataDirProblem(scratch + "/new/deeper"), "");
  EXPECT_TRUE(fs::is_directory(scratch + "/new/deeper"));
}

// The real player's folder is where XDG_DATA_HOME points, here a scratch one: a refused
// --data-dir must leave it untouched, and the game must not start.
TEST_F(DataDirOptionTest, TheGameRefusesToStartOnABadDataDirAndSavesNothing) {
  const std::string player = scratch + "/player";
  for (const std::string& dir : {std::string(), scratch + "/a-file"}) {
    // The quotes keep an empty dir as a real, empty argument. The pipeline's status is that of its
    // last command, the game.
    std::string command = "printf 'store AddCoins 5\\n' | env -u PAWPATH_DATA_DIR XDG_DATA_HOME='" +
                          player + "' '" + testsupport::GameBinary() + "' --headless --data-dir '" +
                          dir + "' --script - 2>&1";
    auto [status, output] = Shell(command);
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_NE(output.find("pawpath: --data-dir"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(player)) << "the player's own folder was used for " << dir;
  }
}

// Paths the system cannot follow at all: the folder's name or a link on the way is at fault, so
// the game says so and exits as for any other bad option, instead of aborting.
TEST_F(DataDirOptionTest, AFolderNameTooLongOrThroughALoopOfLinksExitsWithAMessage) {
  fs::create_symlink(scratch + "/loop-b", scratch + "/loop-a");
  fs::create_symlink(scratch + "/loop-a", scratch + "/loop-b");
  // Each name is 300 bytes, over the 255 that common file systems allow for one.
  const std::string tooLong = scratch + "/" + std::string(300, 'a') + "/" + std::string(300, 'b');
  const std::string throughLoop = scratch + "/loop-a/inside";
  const std::string usable = scratch + "/data";
  struct Case {
    const char* name;
    std::string dataDir;
    std::string contentDir;  // empty: the shipped content
    std::string says;
  };
  const Case cases[] = {
      {"--data-dir too long", tooLong, "", "pawpath: --data-dir"},
      {"--data-dir through a loop", throughLoop, "", "pawpath: --data-dir"},
      {"PAWPATH_CONTENT_DIR too long", usable, tooLong, "pawpath: PAWPATH_CONTENT_DIR"},
      {"PAWPATH_CONTENT_DIR through a loop", usable, throughLoop, "pawpath: PAWPATH_CONTENT_DIR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The assignment stands after the pipe, so it reaches the game and not echo.
    std::string environment =
        c.contentDir.empty() ? "" : "PAWPATH_CONTENT_DIR='" + c.contentDir + "' ";
    std::string command = "echo quit | " + environment + "'" + testsupport::GameBinary() +
                          "' --headless --data-dir '" + c.dataDir + "' --script - 2>&1";
    auto [status, output] = Shell(command);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    // The shell reports a game killed by a signal as 128 plus its number, 134 for an abort, which
    // fails here.
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
}

}  // namespace
