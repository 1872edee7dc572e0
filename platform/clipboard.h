#pragma once
// The device's clipboard, for the level codes a player copies to a friend and pastes back. Text
// only, and at most kMaxTextBytes of it: a code is far shorter, and a clipboard can hold
// anything, so more than that is never taken in.
//
// In the window the text goes to and comes from the system's clipboard; in the browser the page
// writes it to the page's clipboard, and, as a page may read the clipboard only with the
// player's leave, pasting asks the player to paste into a box. Everywhere else (the headless
// driver, the tests) the clipboard is the run's own: what was copied is what a paste gives.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
 public:
  static constexpr std::size_t kMaxTextBytes = 4096;

  // Copies the text. False, with a log line, when it is too long or the device refused it.
  static bool Copy(std::string_view text);
  // What the player pastes, cut to kMaxTextBytes (with a log line); "" when there is nothing,
  // or the player pasted nothing.
  static std::string Paste();
};

}  // namespace engine
