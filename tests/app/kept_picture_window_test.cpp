// The window keeps its last picture and paints again only where the next one differs. Played the
// same way with the picture kept and with every picture painted whole, each frame shows the same
// pixels: a tile dragged over the stage, the runner walking across it, the idle loops and the
// drifting clouds leave nothing of where they were, and a window resized mid-run is painted anew.
// On SDL's dummy video driver, whose software renderer draws every frame exactly.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/windowed_app.h"
#include "platform/engine/window.h"
#include "tests/app/dummy_window_test.h"

using namespace engine;

namespace {

// Once the level has faded in (its first half second paints every picture whole): the box
// dragged out in front of the runner, picked up again and swung across the stage and back a
// long way a frame, then Play.
constexpr const char* kDragSwingAndPlay =
    "35 down ui btnBox\n37 move world 5.5 1.5\n39 move world 8.5 1.5\n41 up world 8.5 1.5\n"
    "44 down world 8.5 1.5\n45 move world 3.5 2.5\n46 move world 8.5 1.5\n47 up world 8.5 1.5\n"
    "50 down ui btnPlay\n51 up ui btnPlay\n";
// Past the runner meeting the cat and into the win's zoom.
constexpr int kPlayedFrames = 200;
// The window resized while the runner walks.
constexpr int kResizedAtFrame = 110;

struct KeptOrWholeRun {
  std::vector<PixelImage> frames;  // every frame's picture, as the window shows it
  int presented = 0;
  int wholePaints = 0;
};

class KeptPictureWindowTest : public testsupport::DummyWindowTest {
 protected:
  KeptOrWholeRun Play(bool keepPicture, const std::string& input) {
    std::ofstream(dir_ / "input.txt") << input;
    app::WindowedOptions options;
    options.scene = "1";
    options.input = (dir_ / "input.txt").string();
    options.frames = kPlayedFrames;
    // A screenshot run steps exactly 1/60 s a frame, so both runs see the same frames.
    options.screenshot = (dir_ / (keepPicture ? "kept.png" : "whole.png")).string();
    options.pace = false;
    options.keepPicture = keepPicture;
    app::WindowedGame game(options);
    game.Open();
    KeptOrWholeRun run;
    if (!game.running()) {
      ADD_FAILURE() << "no window on the dummy video driver";
      return run;
    }
    while (game.Step()) {
      std::string error;
      std::optional<PixelImage> shown = game.window()->ReadFrame(&error);
      if (!shown) {
        ADD_FAILURE() << error;
        return run;
      }
      run.frames.push_back(std::move(*shown));
    }
    run.presented = game.window()->presentedFrames();
    run.wholePaints = game.window()->wholePaints();
    return run;
  }
};

// The first pixel at which two pictures differ, as text; empty when they are the same.
std::string FirstPixelApart(const PixelImage& kept, const PixelImage& whole) {
  if (kept.width != whole.width || kept.height != whole.height) {
    return "kept " + std::to_string(kept.width) + "x" + std::to_string(kept.height) + ", whole " +
           std::to_string(whole.width) + "x" + std::to_string(whole.height);
  }
  for (size_t i = 0; i < kept.rgba.size(); ++i) {
    if (kept.rgba[i] == whole.rgba[i]) continue;
    size_t pixel = i / 4;
    return "pixel (" + std::to_string(pixel % kept.width) + ", " +
           std::to_string(pixel / kept.width) + ") channel " + std::to_string(i % 4) + ": kept " +
           std::to_string(kept.rgba[i]) + ", whole " + std::to_string(whole.rgba[i]);
  }
  return {};
}

TEST_F(KeptPictureWindowTest, EveryFrameShowsWhatAWholePaintShows) {
  const std::string input =
      std::string(kDragSwingAndPlay) + std::to_string(kResizedAtFrame) + " resize 360 640\n";
  KeptOrWholeRun kept = Play(true, input);
  KeptOrWholeRun whole = Play(false, input);
  // Every frame but the last, which ends the run before it is read.
  ASSERT_EQ(kept.frames.size(), static_cast<size_t>(kPlayedFrames - 1));
  ASSERT_EQ(whole.frames.size(), kept.frames.size());
  int differing = 0;
  for (size_t frame = 0; frame < kept.frames.size(); ++frame) {
    std::string difference = FirstPixelApart(kept.frames[frame], whole.frames[frame]);
    if (difference.empty()) continue;
    if (++differing <= 5) ADD_FAILURE() << "frame " << frame << ": " << difference;
  }
  EXPECT_EQ(differing, 0) << "frames that differ";
  EXPECT_EQ(kept.frames.back().width, 360) << "the resize took";
  // Kept, a good share of the pictures were painted in parts: the fade-in, the picture after the
  // resize and the win's zoom change too much and are painted whole.
  EXPECT_EQ(kept.presented, whole.presented);
  EXPECT_GT(kept.presented - kept.wholePaints, kept.presented / 3)
      << kept.wholePaints << " of " << kept.presented << " painted whole";
  EXPECT_EQ(whole.wholePaints, 0) << "nothing is kept to paint into";
}

}  // namespace
