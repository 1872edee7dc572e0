// The real window at rest under a virtual X server: a paused level stops presenting, an idle
// one presents only when its ambient motion ticks, its game frames go on, the screenshot still
// shows the picture on screen, a window exposed or resized is painted again, and the debug log
// lands in the data folder's log file while the terminal only gets warnings and errors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "platform/engine/window.h"
#include "tests/support/build_paths.h"
#include "tests/support/text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kRestFrames = 120;
constexpr int kPauseFrame = 10;

using testsupport::ReadFile;

struct WindowRun {
  int status = 0;
  std::string terminal;  // what the game and xvfb-run wrote to stderr
  std::string log;       // the debug log file in the data folder
  int frames = -1;       // as the window's closing log line counts them
  int presented = -1;
  std::optional<PixelImage> shot;
};

class WindowRestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no xvfb-run: no virtual X server to open a window on";
    }
    dir_ = fs::temp_directory_path() / ("pawpath-rest-" + std::to_string(::getpid()));
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Level 1, paused at kPauseFrame, then the given input steps, for kRestFrames frames.
  WindowRun RunPaused(const std::string& moreInput) {
    return RunLevel1(std::to_string(kPauseFrame) + " down ui btnPause\n" +
                         std::to_string(kPauseFrame + 1) + " up ui btnPause\n" + moreInput,
                     kRestFrames);
  }

  WindowRun RunLevel1(const std::string& steps, int frames) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::path input = dir_ / "input.txt", png = dir_ / "shot.png", errors = dir_ / "stderr.txt";
    std::ofstream(input) << steps;
    std::string display = std::to_string(900 + ::getpid() % 300);
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n " +
                          display + " -s '-screen 0 1080x1920x24' '" + testsupport::GameBinary() +
                          "' --data-dir '" + (dir_ / "data").string() + "' --scene 1 --input '" +
                          input.string() + "' --frames " + std::to_string(frames) +
                          " --screenshot '" + png.string() + "' 2> '" + errors.string() + "'";
    WindowRun run;
    run.status = std::system(command.c_str());
    run.terminal = ReadFile(errors);
    run.log = ReadFile(dir_ / "data" / "pawpath.log");
    std::smatch counts;
    if (std::regex_search(run.log, counts,
                          std::regex("The window ran ([0-9]+) frames and presented ([0-9]+)"))) {
      run.frames = std::stoi(counts[1]);
      run.presented = std::stoi(counts[2]);
    }
    run.shot = LoadPicture(png.string());
    return run;
  }

  bool Skipped(const WindowRun& run) {
    return run.status != 0 && run.terminal.find("xvfb-run: error") != std::string::npos;
  }

  fs::path dir_;
};

TEST_F(WindowRestTest, APausedLevelRestsWhileItsFramesGoOn) {
  WindowRun run = RunPaused("");
  if (Skipped(run)) GTEST_SKIP() << "the virtual X server would not start: " << run.terminal;
  ASSERT_EQ(run.status, 0) << run.terminal;
  ASSERT_NE(run.presented, -1) << "no closing line in the log file:\n" << run.log;
  EXPECT_EQ(run.frames, kRestFrames) << "every frame of the game ran";
  // The frames up to the pause and the pause panel coming in; then the picture stands still.
  EXPECT_GE(run.presented, kPauseFrame);
  EXPECT_LT(run.presented, kRestFrames / 2) << run.log;
  EXPECT_EQ(run.terminal.find("The window ran"), std::string::npos)
      << "information stays off the terminal:\n"
      << run.terminal;

  // The screenshot of a frame that painted nothing still shows the picture on screen.
  ASSERT_TRUE(run.shot);
  // The card's margin, left of its buttons.
  Color card = run.shot->At(run.shot->width / 5, run.shot->height * 3 / 8);
  EXPECT_GT(card.r, 0.9f) << "the pause panel's light card";
  EXPECT_GT(card.g, 0.9f);
  EXPECT_GT(card.b, 0.85f);
}

TEST_F(WindowRestTest, AWindowExposedOrResizedAtRestIsPaintedAgain) {
  WindowRun still = RunPaused("");
  if (Skipped(still)) GTEST_SKIP() << "the virtual X server would not start: " << still.terminal;
  ASSERT_EQ(still.status, 0) << still.terminal;
  struct Case {
    const char* name;
    std::string input;
    int width;  // of the last picture
  } cases[] = {
      {"exposed", "60 expose\n", still.shot ? still.shot->width : 0},
      {"exposed twice", "60 expose\n90 expose\n", still.shot ? still.shot->width : 0},
      {"resized", "60 resize 360 640\n", 360},
  };
  for (const Case& c : cases) {
    WindowRun run = RunPaused(c.input);
    ASSERT_EQ(run.status, 0) << c.name << "\n" << run.terminal;
    int events = static_cast<int>(std::count(c.input.begin(), c.input.end(), '\n'));
    EXPECT_EQ(run.presented, still.presented + events) << c.name;
    ASSERT_TRUE(run.shot) << c.name;
    EXPECT_EQ(run.shot->width, c.width) << c.name;
  }
}

// Before Play only the scenery's drift and the characters' idle loops move: the picture changes
// on the ambient clock's ticks, twenty a second, not on every one of the sixty frames.
TEST_F(WindowRestTest, AnIdleLevelPresentsOnlyOnTheAmbientClocksTicks) {
  constexpr int kFrames = 240;  // four seconds of game time
  WindowRun run = RunLevel1("", kFrames);
  if (Skipped(run)) GTEST_SKIP() << "the virtual X server would not start: " << run.terminal;
  ASSERT_EQ(run.status, 0) << run.terminal;
  ASSERT_NE(run.presented, -1) << "no closing line in the log file:\n" << run.log;
  EXPECT_EQ(run.frames, kFrames);
  // The level coming in (its fade) changes every frame for a while; then one frame in three.
  EXPECT_GT(run.presented, kFrames / 3);
  EXPECT_LT(run.presented, kFrames / 2) << run.log;
}

}  // namespace
