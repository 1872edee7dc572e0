// Escape in the real window under a virtual X server: the key reaches the game as its back
// button, the main menu asks before quitting, and on the loading screen the window closes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/engine/window.h"
#include "tests/support/build_paths.h"
#include "tests/support/text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

bool Near(Color c, Color want) {
  return std::fabs(c.r - want.r) < 0.05f && std::fabs(c.g - want.g) < 0.05f &&
         std::fabs(c.b - want.b) < 0.05f;
}

class BackButtonWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no xvfb-run: no virtual X server to open a window on";
    }
    dir_ = fs::temp_directory_path() / ("pawpath-back-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the window with the input steps and the options; the exit status, or -1 when the
  // virtual X server would not start (the test is skipped then).
  int RunWindow(const std::string& steps, const std::string& options) {
    fs::path input = dir_ / "input.txt", errors = dir_ / "stderr.txt";
    std::ofstream(input) << steps;
    std::string display = std::to_string(300 + ::getpid() % 300);
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n " +
                          display + " -s '-screen 0 1080x1920x24' '" + testsupport::GameBinary() +
                          "' --data-dir '" + (dir_ / "data").string() + "' --input '" +
                          input.string() + "' " + options + " 2> '" + errors.string() + "'";
    int status = std::system(command.c_str());
    errors_ = ReadFile(errors);
    if (status != 0 && errors_.find("xvfb-run: error") != std::string::npos) return -1;
    return WEXITSTATUS(status);
  }
  // The colour at the middle of the screenshot.
  std::optional<Color> Middle() {
    std::string error;
    auto shot = LoadPicture((dir_ / "shot.png").string(), &error);
    EXPECT_TRUE(shot) << error;
    if (!shot) return std::nullopt;
    return shot->At(shot->width / 2, shot->height / 2);
  }

  fs::path dir_;
  std::string errors_;
};

constexpr Color kCard = Color::FromBytes(255, 248, 232);

TEST_F(BackButtonWindowTest, EscapeInTheMainMenuShowsTheQuitCardAndAgainPutsItAway) {
  std::string shot =
      "--scene MainMenu --frames 10 --screenshot '" + (dir_ / "shot.png").string() + "'";
  int status = RunWindow("3 back\n", shot);
  if (status < 0) GTEST_SKIP() << errors_;
  ASSERT_EQ(status, 0) << errors_;
  auto shown = Middle();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Near(*shown, kCard)) << "the card covers the middle of the screen";

  ASSERT_EQ(RunWindow("3 back\n5 back\n", shot), 0) << errors_;
  auto hidden = Middle();
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(Near(*hidden, kCard)) << "the menu is back";
}

TEST_F(BackButtonWindowTest, EscapeOnTheLoadingScreenClosesTheWindow) {
  int status = RunWindow("2 back\n", "--frames 600");
  if (status < 0) GTEST_SKIP() << errors_;
  ASSERT_EQ(status, 0) << errors_;
  std::string log = ReadFile(dir_ / "data" / "pawpath.log");
  EXPECT_NE(log.find("The window ran 3 frames"), std::string::npos) << log;
}

}  // namespace
