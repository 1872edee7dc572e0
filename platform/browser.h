#pragma once
// Opening a web address in the device's browser (the store page, the privacy policy).
//
// Only an absolute http:// or https:// address with a host is opened, written in the characters
// an address may carry (letters, digits and -._~:/?#[]@!$&'()*+,;=%, each % starting two hex
// digits) and at most kMaxUrlLength long: no spaces, no control characters, no bytes beyond
// ASCII. Anything else is refused with a log line naming what is wrong. The address reaches the
// system's opener as one argument of its own, never through a shell, so nothing in it is ever
// read as a command.
//
// Every address opened is recorded (the headless driver's report shows them). Only the windowed
// game launches the system's browser; everywhere else — the headless driver, the tests — an
// opened address is recorded and nothing starts.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Browser {
 public:
  static constexpr std::size_t kMaxUrlLength = 2048;

  // Opens the address, or refuses it. True when it was accepted (and, in the window, handed to
  // the system's opener, which then runs on its own).
  static bool OpenURL(std::string_view url);
  // What is wrong with the address for OpenURL, or "" when it would be opened.
  static std::string UrlProblem(std::string_view url);
};

}  // namespace engine
