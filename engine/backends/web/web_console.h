#pragma once
// The debug log in the browser: each line goes to the page's console at its level (console.log,
// console.warn, console.error), its rich-text mark-up taken out, in place of the terminal's
// lines, which the page would otherwise show all alike as warnings, colour escapes and all.

namespace engine {

class WebConsole {
 public:
  // From now on, for the rest of the run.
  static void Start();
};

}  // namespace engine
