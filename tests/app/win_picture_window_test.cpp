// The win as a player sees it, frame by frame, in the real window on SDL's dummy video driver
// (no display needed; its software renderer draws every frame): the first level won with the
// README's drag, then every frame from the goal contact until the win panel stands and the sky
// has its colour back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/windowed_app.h"
#include "game/level/player_anim_controller.h"
#include "platform/engine.h"
#include "platform/engine/window.h"
#include "tests/app/dummy_window_test.h"
#include "tests/support/first_level_input.h"
#include "tests/support/frame_changes.h"
#include "tests/support/harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The runner meets the cat at about frame 118; the win's last colour ends 5.4 s after that.
constexpr int kWinRunFrames = 118 + 6 * 60;

// A cut shows as a tenth to a third of the picture changing at once. The zoom itself (the stage
// to a little over half of it in one second, swinging to the runner) and the fireworks change up
// to about 7 % a frame at its fastest.
constexpr float kMostChangedShare = 0.08f;
// A step of the sky's colour, per channel, too small to read as a flicker.
constexpr float kSkyStillStep = 0.02f;

// What one frame of the win showed.
struct WinFrame {
  int frame;
  float changedShare;  // of the picture, since the frame before
  Color sky;           // the main camera's background
};

float Dot(Color a, Color b) { return a.r * b.r + a.g * b.g + a.b * b.b; }
Color Step(Color from, Color to) { return {to.r - from.r, to.g - from.g, to.b - from.b, 0}; }
bool Visible(Color step) {
  return std::fabs(step.r) > kSkyStillStep || std::fabs(step.g) > kSkyStillStep ||
         std::fabs(step.b) > kSkyStillStep;
}

class WinPictureWindowTest : public testsupport::DummyWindowTest {
 protected:
  // Every frame from the goal contact to the end of the run, each measured against the frame
  // before it. PAWPATH_WIN_FRAMES_DIR, when set, names a folder to keep each frame in as a PNG,
  // to look at.
  std::vector<WinFrame> PlayTheWin() {
    fs::path input = dir_ / "input.txt";
    std::ofstream(input) << testsupport::kFirstLevelDragInput;
    app::WindowedOptions options;
    options.scene = "1";
    options.input = input.string();
    options.frames = kWinRunFrames;
    // A screenshot run steps exactly 1/60 s a frame, and draws the same fireworks every time.
    options.screenshot = (dir_ / "last.png").string();
    options.pace = false;
    app::WindowedGame game(options);
    game.Open();
    std::vector<WinFrame> frames;
    if (!game.running()) {
      ADD_FAILURE() << "no window on the dummy video driver";
      return frames;
    }
    const char* keepIn = std::getenv("PAWPATH_WIN_FRAMES_DIR");
    std::optional<PixelImage> before;
    bool won = false;
    for (int frame = 0; game.Step(); ++frame) {
      std::string error;
      std::optional<PixelImage> now = game.window()->ReadFrame(&error);
      if (!now) {
        ADD_FAILURE() << error;
        return frames;
      }
      auto* runner = FindObjectOfType<game::PlayerAnimController>();
      won = won || (runner && runner->isWin);
      if (won && before) {
        if (keepIn) SavePicture(*now, std::string(keepIn) + "/" + std::to_string(frame) + ".png");
        frames.push_back(
            {frame, testsupport::ChangedShare(*before, *now), Camera::main()->backgroundColor});
      }
      before = std::move(now);
    }
    return frames;
  }
};

// The camera closes in on the runner over a second, the sky turns purple, the screen darkens
// and clears on the win panel, and the sky comes back to its blue: nothing cuts or flickers.
TEST_F(WinPictureWindowTest, TheWinZoomsWithoutACutAndItsSkyNeverFlickers) {
  std::vector<WinFrame> frames = PlayTheWin();
  ASSERT_GT(frames.size(), 5u * 60) << "the run never reached the cat";
  for (const WinFrame& f : frames) {
    EXPECT_LE(f.changedShare, kMostChangedShare) << "frame " << f.frame << " cuts";
  }
  // The colour-back starts from black under the covered screen: one turn of the sky is the
  // win's, a turn back at once is a flicker.
  auto turns = [&](size_t i) {
    Color last = Step(frames[i - 2].sky, frames[i - 1].sky);
    Color next = Step(frames[i - 1].sky, frames[i].sky);
    return Visible(last) && Visible(next) && Dot(last, next) < 0;
  };
  for (size_t i = 3; i < frames.size(); ++i) {
    EXPECT_FALSE(turns(i - 1) && turns(i)) << "the sky flickers at frame " << frames[i].frame;
  }
}

}  // namespace
