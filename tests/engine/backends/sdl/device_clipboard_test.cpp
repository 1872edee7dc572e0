// The window hands the game the system's clipboard while it is open. SDL's dummy video driver
// keeps a clipboard of its own, which stands in for the system's here.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/clipboard.h"
#include "platform/engine/runtime.h"
#include "platform/engine/window.h"
#include "tests/support/web_skip.h"

namespace {

class DeviceClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) previousDriver_ = driver;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (previousDriver_) {
      ::setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
    } else {
      ::unsetenv("SDL_VIDEODRIVER");
    }
  }
  std::optional<std::string> previousDriver_;
};

TEST_F(DeviceClipboardTest, WhileTheWindowIsOpenCopiesAndPastesGoThroughTheSystemsClipboard) {
  PAWPATH_SKIP_ON_WEB("in a page the window's clipboard is the page's, and node has no page");
  engine::Engine engine;
  {
    engine::GameWindow window(engine, engine::WindowSettings{});
    ASSERT_EQ(SDL_SetClipboardText("put there by another program"), 0) << SDL_GetError();
    EXPECT_EQ(engine::Clipboard::Paste(), "put there by another program");
    EXPECT_TRUE(engine::Clipboard::Copy("PP1-from-the-game"));
    char* system = SDL_GetClipboardText();
    EXPECT_STREQ(system, "PP1-from-the-game");
    SDL_free(system);
    ASSERT_EQ(SDL_SetClipboardText("changed while open"), 0) << SDL_GetError();
  }
  // Closed, the window's clipboard is gone: a paste gives the run's own copy.
  EXPECT_EQ(engine::Clipboard::Paste(), "PP1-from-the-game");
}

}  // namespace
