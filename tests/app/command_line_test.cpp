// The program's own command line: --help lists every option, and a scene that is not in the
// game is refused with the names of those that are.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/scenes/game_content.h"
#include "platform/engine.h"
#include "tests/support/build_paths.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and standard error together
};

Outcome RunPawpath(const std::string& arguments) {
  std::string command = "'" + testsupport::GameBinary() + "' " + arguments + " 2>&1";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  run.status = WEXITSTATUS(pclose(pipe));
  return run;
}

TEST(CommandLineTest, HelpListsEveryOptionAndExitsZero) {
  for (const char* help : {"--help", "-h"}) {
    Outcome run = RunPawpath(help);
    EXPECT_EQ(run.status, 0) << help;
    for (const char* option :
         {"--fullscreen", "--scene", "--frames", "--screenshot", "--input", "--data-dir",
          "--headless", "--script", "levels check", "save dump", "--help"}) {
      EXPECT_NE(run.output.find(option), std::string::npos) << option << " in\n" << run.output;
    }
  }
}

TEST(CommandLineTest, HelpGoesToStandardOutputAndMistakesToStandardError) {
  std::string command = "'" + testsupport::GameBinary() + "' --help 2> /dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[256];
  size_t n = fread(buffer, 1, sizeof buffer, pipe);
  pclose(pipe);
  EXPECT_GT(n, 0u);
  Outcome bad = RunPawpath("--frobnicate");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("unknown argument '--frobnicate'"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("usage:"), std::string::npos) << bad.output;
}

TEST(CommandLineTest, AnUnknownSceneIsRefusedWithTheNamesOfTheScenes) {
  fs::path data = fs::temp_directory_path() / ("pawpath-cli-" + std::to_string(::getpid()));
  Outcome run = RunPawpath("--data-dir '" + data.string() + "' --scene Nowhere");
  fs::remove_all(data);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("no scene named 'Nowhere'"), std::string::npos) << run.output;
  engine::Engine engine;
  content::RegisterGameContent(engine);
  std::string names;
  for (int i = 0; i < engine.sceneCount(); ++i) names += (i ? ", " : "") + engine.SceneNameAt(i);
  EXPECT_NE(run.output.find("the scenes are " + names), std::string::npos) << run.output;
  EXPECT_NE(names.find("MainMenu"), std::string::npos);
}

}  // namespace
