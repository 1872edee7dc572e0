// A player's first level in the real window under a virtual X server: drag a box from its
// element button onto the cell in front of the runner, press Play, and look at the screenshot.
// The pointer goes through SDL's own event queue, as a mouse would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/engine/window.h"
#include "tests/support/build_paths.h"
#include "tests/support/first_level_input.h"
#include "tests/support/harness.h"
#include "tests/support/pixels.h"
#include "tests/support/text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The runner reaches the cat at about frame 118, when the win camera moves in: the shot is taken
// before that, while the camera still frames the whole stage as the headless copy below does.
constexpr int kFrames = 100;
// The first level's winning cell: right in front of the runner, before the spikes.
constexpr Vector2 kBoxCell{8.5f, 1.5f};

constexpr const char* kPlayerInput =
    "# tap the box button: a box appears, held by the pointer\n"
    "5 down ui btnBox\n"
    "6 up ui btnBox\n"
    "# put it down in front of the runner\n"
    "10 down world 8.5 1.5\n"
    "11 move world 8.5 1.5\n"
    "12 up world 8.5 1.5\n"
    "# and play\n"
    "20 down ui btnPlay\n"
    "21 up ui btnPlay\n";

// The phone player's gesture: press on the button and drag the box out of it onto its cell.
constexpr const char* kDragInput = testsupport::kFirstLevelDragInput;

bool Near(Color c, Color want, float by) {
  return std::fabs(c.r - want.r) < by && std::fabs(c.g - want.g) < by &&
         std::fabs(c.b - want.b) < by;
}

using testsupport::ReadFile;

class LevelPlayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no xvfb-run: no virtual X server to open a window on";
    }
    dir_ = fs::temp_directory_path() / ("pawpath-play-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void PlaysTheFirstLevelToAWin(const char* playerInput);
  fs::path dir_;
};

TEST_F(LevelPlayWindowTest, TappingTheBoxButtonThenItsCellAndPressingPlayWinsTheFirstLevel) {
  PlaysTheFirstLevelToAWin(kPlayerInput);
}

TEST_F(LevelPlayWindowTest, DraggingABoxOutOfItsButtonAndPressingPlayWinsTheFirstLevel) {
  PlaysTheFirstLevelToAWin(kDragInput);
}

// The same command draws the same picture, even with the win's fireworks in the air.
TEST_F(LevelPlayWindowTest, AScreenshotOfTheWinsFireworksIsTheSameEveryRun) {
  fs::path input = dir_ / "input.txt";
  std::ofstream(input) << kDragInput;
  std::string shots[2];
  for (int run = 0; run < 2; ++run) {
    fs::path png = dir_ / ("win" + std::to_string(run) + ".png"), errors = dir_ / "stderr.txt";
    fs::path data = dir_ / ("data" + std::to_string(run));
    std::string display = std::to_string(600 + ::getpid() % 300);
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n " +
                          display + " -s '-screen 0 1080x1920x24' '" + testsupport::GameBinary() +
                          "' --data-dir '" + data.string() + "' --scene 1 --input '" +
                          input.string() + "' --frames 200 --screenshot '" + png.string() +
                          "' 2> '" + errors.string() + "'";
    int status = std::system(command.c_str());
    std::string log = ReadFile(errors);
    if (status != 0 && log.find("xvfb-run: error") != std::string::npos) {
      GTEST_SKIP() << "the virtual X server would not start: " << log;
    }
    ASSERT_EQ(status, 0) << log;
    std::ifstream in(png, std::ios::binary);
    shots[run].assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(shots[0].empty());
  EXPECT_TRUE(shots[0] == shots[1]) << "two runs of one command drew different pictures";
}

void LevelPlayWindowTest::PlaysTheFirstLevelToAWin(const char* playerInput) {
  fs::path input = dir_ / "input.txt", png = dir_ / "shot.png", errors = dir_ / "stderr.txt";
  std::ofstream(input) << playerInput;
  std::string display = std::to_string(600 + ::getpid() % 300);
  std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n " + display +
                        " -s '-screen 0 1080x1920x24' '" + testsupport::GameBinary() +
                        "' --data-dir '" + (dir_ / "data").string() + "' --scene 1 --input '" +
                        input.string() + "' --frames " + std::to_string(kFrames) +
                        " --screenshot '" + png.string() + "' 2> '" + errors.string() + "'";
  int status = std::system(command.c_str());
  std::string log = ReadFile(errors);
  if (status != 0 && log.find("xvfb-run: error") != std::string::npos) {
    GTEST_SKIP() << "the virtual X server would not start: " << log;
  }
  ASSERT_EQ(status, 0) << log;
  // The window keeps its debug log in the data folder.
  std::string debugLog = ReadFile(dir_ / "data" / "pawpath.log");
  EXPECT_NE(debugLog.find("Box"), std::string::npos) << "the runner turned at the placed box\n"
                                                     << debugLog;

  std::string error;
  auto shot = LoadPicture(png.string(), &error);
  ASSERT_TRUE(shot) << error;

  // Where things are on a screen of the picture's size, from the same level built headless.
  testsupport::Harness h;
  h.engine.SetScreenSize(shot->width, shot->height);
  h.Do("scene 1");
  auto pixel = [&](Vector2 screen) {
    return shot->At(static_cast<int>(screen.x), shot->height - 1 - static_cast<int>(screen.y));
  };
  auto world = [&](Vector2 p) {
    return pixel(Camera::main()->WorldToScreenPoint(Vector3(p)).xy());
  };

  EXPECT_TRUE(Near(world(kBoxCell), Color::FromBytes(214, 160, 96), 0.12f))
      << "the box rests on its cell";
  auto& play = static_cast<RectTransform&>(h.Object("btnPlay").transform());
  Color playFace = pixel(play.screenRect().center() + Vector2{0, play.screenRect().height * 0.3f});
  EXPECT_GT(playFace.g, playFace.r + 0.15f) << "the Play button is drawn";

  // The runner went back past its start towards the cat: its shirt shows left of the box.
  int shirt = 0;
  for (float y = 1.3f; y < 3; y += 0.05f) {
    for (float x = 2; x < 7; x += 0.05f) shirt += testsupport::IsShirtOrange(world({x, y}));
  }
  EXPECT_GT(shirt, 10);
}

}  // namespace
