// The real window at rest under a virtual X server: a paused level stops presenting, its game
// frames go on, the screenshot still shows the picture on screen, and the debug log lands in
// the data folder's log file while the terminal only gets warnings and errors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/engine/window.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 120;
constexpr int kPauseFrame = 10;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WindowRestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no xvfb-run: no virtual X server to open a window on";
    }
    dir_ = fs::temp_directory_path() / ("pawpath-rest-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(WindowRestTest, APausedLevelRestsWhileItsFramesGoOn) {
  fs::path input = dir_ / "input.txt", png = dir_ / "shot.png", errors = dir_ / "stderr.txt";
  std::ofstream(input) << kPauseFrame << " down ui btnPause\n"
                       << kPauseFrame + 1 << " up ui btnPause\n";
  std::string display = std::to_string(900 + ::getpid() % 300);
  std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n " + display +
                        " -s '-screen 0 1080x1920x24' '" PAWPATH_BINARY "' --data-dir '" +
                        (dir_ / "data").string() + "' --scene 1 --input '" + input.string() +
                        "' --frames " + std::to_string(kFrames) + " --screenshot '" + png.string() +
                        "' 2> '" + errors.string() + "'";
  int status = std::system(command.c_str());
  std::string terminal = ReadFile(errors);
  if (status != 0 && terminal.find("xvfb-run: error") != std::string::npos) {
    GTEST_SKIP() << "the virtual X server would not start: " << terminal;
  }
  ASSERT_EQ(status, 0) << terminal;

  std::string log = ReadFile(dir_ / "data" / "pawpath.log");
  std::smatch counts;
  ASSERT_TRUE(std::regex_search(
      log, counts, std::regex("The window ran ([0-9]+) frames and presented ([0-9]+)")))
      << log;
  EXPECT_EQ(std::stoi(counts[1]), kFrames) << "every frame of the game ran";
  int presented = std::stoi(counts[2]);
  // The frames up to the pause and the pause panel coming in; then the picture stands still.
  EXPECT_GE(presented, kPauseFrame);
  EXPECT_LT(presented, kFrames / 2) << log;
  EXPECT_EQ(terminal.find("The window ran"), std::string::npos)
      << "information stays off the terminal:\n"
      << terminal;

  // The screenshot of a frame that painted nothing still shows the picture on screen.
  std::string error;
  auto shot = LoadPicture(png.string(), &error);
  ASSERT_TRUE(shot) << error;
  Color card = shot->At(shot->width / 2, shot->height * 3 / 8);
  EXPECT_GT(card.r, 0.9f) << "the pause panel's light card in the middle";
  EXPECT_GT(card.g, 0.9f);
  EXPECT_GT(card.b, 0.85f);
}

}  // namespace
