#include "app/lib/data_dir_option.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/text.h"
#include "platform/files.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;
using engine::Quoted;

class DataDirOptionTest : public ::testing::Test {
 protected:
  DataDirOptionTest() : scratch(engine::Files::MakeTemporaryFolder("pawpath-datadir")) {
    std::ofstream(scratch + "/a-file") << "not a folder";
  }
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
  std::ofstream(scratch + "/\x1b[31m") << "a file with a terminal's escape for a name";
  for (const Case& c : cases) {
    std::string problem = app::DataDirProblem(c.dir);
    EXPECT_EQ(problem.find(c.says), 0u) << problem;
    EXPECT_EQ(problem.find('\x1b'), std::string::npos) << "a raw escape reached the message";
  }
}

TEST_F(DataDirOptionTest, AMissingFolderIsMadeAndAnExistingOneIsTaken) {
  EXPECT_EQ(app::DataDirProblem(scratch), "");
  EXPECT_EQ(app::DataDirProblem(scratch + "/new/deeper"), "");
  EXPECT_TRUE(fs::is_directory(scratch + "/new/deeper"));
}

// The real player's folder is where XDG_DATA_HOME points, here a scratch one: a refused
// --data-dir must leave it untouched, and the game must not start.
TEST_F(DataDirOptionTest, TheGameRefusesToStartOnABadDataDirAndSavesNothing) {
  const std::string player = scratch + "/player";
  for (const std::string& dir : {std::string(), scratch + "/a-file"}) {
    std::string command = "printf 'store AddCoins 5\\n' | env -u PAWPATH_DATA_DIR XDG_DATA_HOME='" +
                          player + "' '" + testsupport::GameBinary() + "' --headless --data-dir '" +
                          dir + "' --script - 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 2) << output;
    EXPECT_NE(output.find("pawpath: --data-dir"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(player)) << "the player's own folder was used for " << dir;
  }
}

}  // namespace
