// The game in its window, one frame a step, as the desktop's loop and a browser's frame callback
// drive it. The window is real, on SDL's dummy video driver: no display is needed, and its
// software renderer draws the frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/lib/windowed_app.h"
#include "platform/engine/log.h"
#include "platform/engine/window.h"
#include "tests/app/dummy_window_test.h"
#include "tests/support/harness.h"
#include "tools/driver/object_names.h"

namespace fs = std::filesystem;

namespace {

// More steps than any run here needs: a run that never ends fails instead of hanging.
constexpr int kStepLimit = 300;

class WindowedGameTest : public testsupport::DummyWindowTest {
 protected:
  // Options for a run on the given scene that never sleeps between frames.
  static app::WindowedOptions Options(const std::string& scene) {
    app::WindowedOptions options;
    options.scene = scene;
    options.pace = false;
    return options;
  }
  std::string Input(const std::string& steps) {
    fs::path file = dir_ / "input.txt";
    std::ofstream(file) << steps;
    return file.string();
  }
  // Steps the game until it says to stop; returns how many steps said to go on.
  static int StepsUntilOver(app::WindowedGame& game) {
    int goOn = 0;
    while (goOn < kStepLimit && game.Step()) ++goOn;
    return goOn;
  }
};

TEST_F(WindowedGameTest, RunsTheFramesAskedForOneAStepThenSaysToStop) {
  engine::LogCapture log;
  app::WindowedOptions options = Options("1");
  options.frames = 3;
  app::WindowedGame game(options);
  game.Open();
  ASSERT_TRUE(game.running()) << "no window on the dummy video driver";
  EXPECT_TRUE(game.Step());
  EXPECT_TRUE(game.Step());
  EXPECT_FALSE(game.Step()) << "the third frame was the last";
  EXPECT_FALSE(game.running());
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_FALSE(game.Step()) << "a run that is over stays over";
  EXPECT_EQ(log.Count("The window ran"), 1) << "reported once, when it ended";
  EXPECT_TRUE(log.Contains("The window ran 3 frames"));
}

TEST_F(WindowedGameTest, TheScreenshotIsTakenAfterTheLastFrame) {
  app::WindowedOptions options = Options("1");
  options.frames = 2;
  options.screenshot = (dir_ / "shot.png").string();
  app::WindowedGame game(options);
  game.Open();
  ASSERT_TRUE(game.Step());
  EXPECT_FALSE(fs::exists(options.screenshot)) << "taken before the last frame";
  EXPECT_FALSE(game.Step());
  EXPECT_EQ(game.exitCode(), 0);
  std::string error;
  std::optional<engine::PixelImage> shot = engine::LoadPicture(options.screenshot, &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_GT(shot->width, 0);
}

// Back on the loading screen quits the game: the run ends at once, well or badly as a
// screenshot was still to be taken.
TEST_F(WindowedGameTest, AGameThatQuitsEndsTheRunAtTheNextStep) {
  struct Case {
    bool screenshot;
    int exitCode;
  } cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    engine::LogCapture log;
    app::WindowedOptions options = Options("");
    options.input = Input("0 back\n");
    if (c.screenshot) options.screenshot = (dir_ / "never.png").string();
    app::WindowedGame game(options);
    game.Open();
    int goOn = StepsUntilOver(game);
    EXPECT_LT(goOn, 5) << c.screenshot;
    EXPECT_EQ(game.exitCode(), c.exitCode) << c.screenshot;
    EXPECT_EQ(log.Count("The window ran"), 1) << c.screenshot;
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
  }
}

// Each says why: a name that reaches nothing, or something that is not on the screen's UI.
TEST_F(WindowedGameTest, AnInputStepWithNothingToPointAtEndsTheRunAsAFailure) {
  struct Case {
    const char* step;
    const char* says;
  } cases[] = {
      {"1 down ui NoSuchButton", "input line 1 at frame 1: no active object named 'NoSuchButton'"},
      {"1 down ui NoSuchPanel/btnPlay",
       "input line 1 at frame 1: no active object named 'NoSuchPanel/btnPlay'"},
      {"1 down ui \"Main Camera\"",
       "input line 1 at frame 1: '\"Main Camera\"' is not a UI element"},
  };
  for (const Case& c : cases) {
    app::WindowedOptions options = Options("1");
    options.input = Input(std::string(c.step) + "\n");
    app::WindowedGame game(options);
    game.Open();
    EXPECT_TRUE(game.Step()) << "frame 0 has no step";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game.Step()) << c.step;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.exitCode(), 1) << c.step;
    EXPECT_EQ(said, std::string("pawpath: ") + c.says + "\n");
  }
}

// Names as the headless driver reads them: a path from an ancestor down, and a quoted name with
// spaces in a path.
bool Shown(const char* name) {
  std::string error;
  return driver::FindNamedObject(name, error) != nullptr;
}

bool InScene(const char* name) { return engine::SceneManager::GetActiveScene().name == name; }

TEST_F(WindowedGameTest, AnInputStepReachesAButtonByAPathOrAQuotedName) {
  struct Case {
    const char* scene;
    const char* input;
    std::function<bool()> onTheWay, done;
    const char* what;
  } cases[] = {
      {"MainMenu",
       "1 down ui btnShop\n3 up ui btnShop\n20 down ui pnlShop/btnCloseShop\n"
       "22 up ui pnlShop/btnCloseShop\n",
       [] { return Shown("pnlShop"); }, [] { return Shown("btnShop") && !Shown("pnlShop"); },
       "the shop opened and closed again by its own Back"},
      {"SelectLevel", "5 down ui \"Page - 1\"/1\n7 up ui \"Page - 1\"/1\n",
       [] { return InScene("SelectLevel"); }, [] { return InScene("1"); },
       "the first page's first button loaded level 1"},
  };
  for (const Case& c : cases) {
    app::WindowedOptions options = Options(c.scene);
    options.input = Input(c.input);
    app::WindowedGame game(options);
    game.Open();
    bool seen = false;
    for (int i = 0; i < kStepLimit && !(seen && c.done()); ++i) {
      ASSERT_TRUE(game.Step()) << c.what << ": the run ended at step " << i;
      seen = seen || c.onTheWay();
    }
    EXPECT_TRUE(seen && c.done()) << c.what;
  }
}

TEST_F(WindowedGameTest, ARunThatCannotStartIsOverBeforeItsFirstStep) {
  app::WindowedOptions options = Options("NoSuchScene");
  app::WindowedGame game(options);
  EXPECT_FALSE(game.running()) << "refused before anything opens";
  game.Open();
  EXPECT_EQ(game.window(), nullptr) << "a refused run opens no window";
  EXPECT_FALSE(game.Step());
  EXPECT_EQ(game.exitCode(), 2);
}

}  // namespace
