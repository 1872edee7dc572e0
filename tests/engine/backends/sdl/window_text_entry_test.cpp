// In the window the player types into the game: SDL's text input events reach the open
// question, Backspace takes back a whole character, Return confirms and Escape cancels without
// counting as the game's back button. SDL's dummy video driver stands in for the desktop's.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/engine/window.h"
#include "platform/text_entry.h"
#include "tests/support/web_skip.h"

namespace {

using engine::TextEntry;

// Queues typed text as SDL would; the game sees it at the next Poll. The event starts zeroed and
// the copy leaves out the last byte, so the text stays terminated even when it is cut to fit the
// event's buffer.
void PushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

class WindowTextEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PAWPATH_SKIP_ON_WEB("in a page the page's own box asks, and node has no page");
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) previousDriver_ = driver;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL picks its video driver when video starts, so the variable has to be set before the
    // window is made.
    window_.emplace(engine_, engine::WindowSettings{});
  }
  void TearDown() override {
    // The window closes while the dummy driver is still the one named, and before engine_, which
    // it was built with.
    window_.reset();
    if (previousDriver_) {
      ::setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
    } else {
      ::unsetenv("SDL_VIDEODRIVER");
    }
  }
  void Poll() { window_->PollEvents(); }

  std::optional<std::string> previousDriver_;
  engine::Engine engine_;
  std::optional<engine::GameWindow> window_;
};

TEST_F(WindowTextEntryTest, TypedTextReachesTheQuestionAndReturnConfirmsIt) {
  PushText("ignored: nothing asks yet");
  // Empties the queue before the question opens; left there, this text would be polled after Ask
  // and land in the answer.
  Poll();
  TextEntry::Ask("A line", "Ca", 44);
  EXPECT_TRUE(SDL_IsTextInputActive());
  PushText("t");
  PushText("é");  // two bytes
  Poll();
  EXPECT_EQ(TextEntry::typing(), "Caté");
  EXPECT_FALSE(TextEntry::TakeAnswer()) << "no answer while the player types";
  PushKey(SDLK_BACKSPACE);
  Poll();
  EXPECT_EQ(TextEntry::typing(), "Cat") << "the whole character, both its bytes";
  PushKey(SDLK_RETURN);
  Poll();
  std::optional<engine::TextAnswer> answer = TextEntry::TakeAnswer();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->confirmed);
  EXPECT_EQ(answer->text, "Cat");
  EXPECT_FALSE(SDL_IsTextInputActive()) << "the window stops taking text once answered";
}

TEST_F(WindowTextEntryTest, EscapeCancelsTheTypingAndIsNoBackPress) {
  TextEntry::Ask("A line", "", 44);
  // Both events wait for the same Poll, which must handle them in order: first the typing, then
  // the cancel.
  PushText("half");
  PushKey(SDLK_ESCAPE);
  Poll();
  // Run here as in the second half below, so the two back button checks differ just in whether a
  // question was open.
  engine_.RunFrame(1.0f / 60);
  EXPECT_FALSE(engine::Input::GetBackButtonDown());
  std::optional<engine::TextAnswer> answer = TextEntry::TakeAnswer();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->confirmed);
  // With nothing asking, Escape is the back button again.
  PushKey(SDLK_ESCAPE);
  Poll();
  engine_.RunFrame(1.0f / 60);
  EXPECT_TRUE(engine::Input::GetBackButtonDown());
}

TEST_F(WindowTextEntryTest, TypingStopsAtTheQuestionsLength) {
  TextEntry::Ask("A line", "abc", 4);
  // One character of room is left: "d" fits and "e" is dropped, so text that is too long is cut
  // and not refused whole.
  PushText("de");
  Poll();
  EXPECT_EQ(TextEntry::typing(), "abcd");
}

}  // namespace
