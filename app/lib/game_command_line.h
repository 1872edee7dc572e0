#pragma once
// `pawpath` itself, the window or the headless driver: its help tables and its command line,
// read whole and checked before anything (a window, a sound device, the data folder, its lock)
// opens, so a mistake costs nothing and leaves nothing behind. `pawpath levels` and
// `pawpath save` read their own lines (levels_command.h, save_command.h).

#include <optional>
#include <ostream>
#include <string>

#include "app/lib/windowed_app.h"
#include "tools/cli/command_help.h"

namespace app {

struct GameCommand {
  enum class Action { Play, Help, Version };
  Action action = Action::Play;
  bool headless = false;
  std::string script;                  // headless: a file of driver commands, or "-"
  std::optional<std::string> dataDir;  // checked and made only once the whole line is read
  WindowedOptions windowed;
};

// Reads the arguments after the program's name into `command`. Returns "" or the first mistake,
// naming the option and its value (escaped). What needs the game's content to check (the scene
// named, the input script's steps) WindowedGame checks before it opens the window.
std::string ParseGameCommand(int argc, char** argv, GameCommand& command);

const cli::CommandHelp& WindowHelp();
const cli::CommandHelp& HeadlessHelp();

// `pawpath --help`: every command's help, in the order the README's command-line section
// shows it (a test holds the two to each other).
void PrintProgramHelp(std::ostream& out);

// `pawpath --version`: "pawpath 0.1.0 (commit 1a2b3c4d5e6f)".
std::string VersionLine();

}  // namespace app
