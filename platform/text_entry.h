#pragma once
// A line of text the player types, asked for by a screen (a level's tutorial lines). Asking
// starts it; the answer comes later and is polled: nothing while the player types, the text once
// they confirm, or word that they cancelled. One question is open at a time.
//
// In the window the player types into the game itself: the screen that asks shows what has been
// typed so far (typing()), Return confirms, Backspace takes the last character back. In the
// browser the page asks in its own box, which brings up a phone's keyboard where a canvas cannot.
// Everywhere else (the headless driver, the tests) the driver types the answer. Back, while a
// question is open, cancels it and goes back nowhere.
//
// Whatever arrives is hostile text: control characters and bytes that are no UTF-8 are dropped
// and the text is cut to the question's number of characters, with a log line when anything went.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TextAnswer {
  bool confirmed = false;  // false: the player cancelled
  std::string text;        // what they confirmed, cleaned; empty when cancelled
};

class TextEntry {
 public:
  // At most this many characters whatever a question allows, so no answer is unbounded.
  static constexpr std::size_t kMaxCharacters = 256;

  // Starts asking, `current` as the text to edit; a question still open is cancelled first.
  static void Ask(std::string_view title, std::string_view current, std::size_t maxCharacters);
  static bool asking();
  // The open question's title, and the text typed so far (cleaned as an answer is).
  static const std::string& title();
  static const std::string& typing();
  // The answer, once, after the player confirmed or cancelled; nothing before.
  static std::optional<TextAnswer> TakeAnswer();

  // The player's keys (the window's text input, the driver): each does nothing when no question
  // is open, and says whether one was.
  static bool Type(std::string_view text);    // adds to what is typed
  static bool Erase();                        // takes the last character back
  static bool Confirm();                      // answers with what is typed
  static bool Answer(std::string_view text);  // answers with this text in place of it
  static bool Cancel();
};

}  // namespace engine
