/*
 * Turns the program's arguments into a GameCommand and holds the help printed for them.
 * ParseGameCommand settles help and version first, then offers each argument to TakeGameArgument
 * and next to TakeWindowedArgument, and refuses what neither takes. Conflicts between options are
 * judged after the loop, when the order they were typed in no longer matters. Mistakes come back
 * as text, and an empty string means the line was accepted.
 */
#include "app/lib/game_command_line.h"

#include <algorithm>
#include <vector>

#include "app/lib/build_version.h"
#include "app/lib/save_command.h"
#include "platform/engine/text.h"
#include "tools/levelcheck/levels_command.h"

namespace app {

namespace {

constexpr std::string_view kDataDirMeaning =
    "keeps saves, settings and the log in DIR, made if it is missing (else $PAWPATH_DATA_DIR, "
    "$XDG_DATA_HOME/Pawpath or ~/.local/share/Pawpath)";

// These tables only feed the help. The parsing is in TakeWindowedArgument and TakeGameArgument, so
// a new option has to be added in both places.
constexpr cli::Option kWindowOptions[] = {
    {"--fullscreen", "opens full screen (F11 switches)"},
    {"--scene NAME", "opens on the scene NAME instead of the loading screen"},
    {"--frames N", "stops after N frames"},
    {"--screenshot FILE",
     "runs N frames (60 by default) of exactly 1/60 s and writes the last as a PNG"},
    {"--input FILE", "plays pointer and back-button steps through the window, one a line"},
    {"--level FILE",
     "adds the level file to My levels and opens it, proven first by the checker beside it"},
    {"--level-code CODE", "the same for a level's share code (pawpath levels encode makes one)"},
    {"--data-dir DIR", kDataDirMeaning},
};
constexpr cli::ExitCode kWindowExitCodes[] = {
    {0, "the window closed, the game quit, or the frames asked for ran"},
    {1,
     "the window could not open, the screenshot could not be written, an input step had "
     "nothing to point at, another game has the data folder, or the level given could "
     "not be stored"},
};

constexpr cli::Option kHeadlessOptions[] = {
    {"--script FILE|-", "the driver's commands, from FILE or standard input"},
    {"--data-dir DIR", kDataDirMeaning},
};
constexpr cli::ExitCode kHeadlessExitCodes[] = {
    {0, "the script ended, or the game quit"},
    {1,
     "a line of the script failed (the message names it), or another game has the data "
     "folder"},
};

constexpr cli::Option kInfoOptions[] = {
    {"--version", "prints the game's version and the commit it was built from"},
};
constexpr cli::ExitCode kInfoExitCodes[] = {{0, "printed"}};

// The static is built on the first call and lives until the process exits, so PrintProgramHelp can
// keep its address.
const cli::CommandHelp& InfoHelp() {
  static const cli::CommandHelp kHelp{
      "pawpath --help | --version",
      "Prints this help (after a command, that command's own), or the game's version.",
      kInfoOptions, kInfoExitCodes};
  return kHelp;
}

bool Contains(const std::vector<std::string>& args, std::string_view word) {
  return std::find(args.begin(), args.end(), word) != args.end();
}

// Takes the headless driver's options and --data-dir; false for any other argument.
bool TakeGameArgument(int argc, char** argv, int& i, GameCommand& command, std::string& problem) {
  std::string arg = argv[i];
  if (arg == "--headless") {
    command.headless = true;
    return true;
  }
  // Taking the value below moves the caller's i onto it, so the loop in ParseGameCommand does not
  // read it as an option. An empty DIR still fills the optional, which lets DataDirProblem refuse
  // it later.
  if (arg != "--script" && arg != "--data-dir") return false;
  if (i + 1 >= argc) {
    // True even so: the argument was recognised, and the caller finds the mistake in problem.
    problem = arg + " needs a value";
    return true;
  }
  (arg == "--script" ? command.script : command.dataDir.emplace()) = argv[++i];
  return true;
}

// The options given must make one command: the window's, or the headless driver's.
std::string ModeProblem(const GameCommand& command, const std::string& windowOption) {
  if (!command.headless) {
    return command.script.empty() ? "" : "--script goes with --headless";
  }
  if (command.script.empty()) return "--headless needs --script FILE|-";
  if (!windowOption.empty()) return windowOption + " is an option of the window, not of --headless";
  return {};
}

}  // namespace

const cli::CommandHelp& WindowHelp() {
  static const cli::CommandHelp kHelp{
      "pawpath [--fullscreen] [--scene NAME] [--frames N] [--screenshot FILE] [--input FILE] "
      "[--level FILE | --level-code CODE] [--data-dir DIR]",
      "The game in a window, on the loading screen or the scene NAME.", kWindowOptions,
      kWindowExitCodes};
  return kHelp;
}

const cli::CommandHelp& HeadlessHelp() {
  static const cli::CommandHelp kHelp{
      "pawpath --headless [--data-dir DIR] --script FILE|-",
      "The game with no window and no sound device, driven by a script of commands, one a line, "
      "printing JSON lines; the script's command `help` lists the commands.",
      kHeadlessOptions, kHeadlessExitCodes};
  return kHelp;
}

std::string ParseGameCommand(int argc, char** argv, GameCommand& command) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (cli::AsksForHelp(args)) {
    command.action = GameCommand::Action::Help;
    // Tells the caller which help to print: the headless driver's alone, or the whole program's.
    command.headless = Contains(args, "--headless");
    return {};
  }
  // Looked for across the whole line before any option is checked, so `--frames x --version`
  // prints the version instead of refusing the x.
  if (Contains(args, "--version")) {
    command.action = GameCommand::Action::Version;
    return {};
  }
  std::string windowOption;  // the first of the window's own options given
  for (int i = 1; i < argc; ++i) {
    std::string problem;
    if (TakeGameArgument(argc, argv, i, command, problem)) {
      if (!problem.empty()) return problem;
    } else if (std::string arg = argv[i]; TakeWindowedArgument(argc, argv, i, command.windowed)) {
      // A bad value also returns true, with the reason left in windowed.problem, so it is read
      // after each option taken and the first mistake ends the parse.
      if (!command.windowed.problem.empty()) return command.windowed.problem;
      // arg was copied before the call moved i to the value, so `--frames 5` stores "--frames"
      // here.
      if (windowOption.empty()) windowOption = arg;
    } else {
      return cli::UnknownArgument(arg);
    }
  }
  const app::WindowedOptions& windowed = command.windowed;
  if (!windowed.levelFile.empty() && !windowed.levelCode.empty()) {
    return "--level and --level-code each open a level: give one";
  }
  // A given level makes the caller overwrite windowed.scene with the level's own scene, so a
  // --scene beside it would be lost without a word.
  if ((!windowed.levelFile.empty() || !windowed.levelCode.empty()) && !windowed.scene.empty()) {
    return std::string(windowed.levelFile.empty() ? "--level-code" : "--level") +
           " opens its own level, so it goes without --scene";
  }
  // Left until last because --headless may follow the options it clashes with: `--frames 5
  // --headless --script -` is refused here, naming --frames.
  return ModeProblem(command, windowOption);
}

void PrintProgramHelp(std::ostream& out) {
  const cli::CommandHelp* commands[] = {&WindowHelp(),
                                        &HeadlessHelp(),
                                        &levelcheck::LevelsCheckHelp(),
                                        &levelcheck::LevelsEncodeHelp(),
                                        &levelcheck::LevelsDecodeHelp(),
                                        &SaveDumpHelp(),
                                        &InfoHelp()};
  for (const cli::CommandHelp* help : commands) {
    // The blank line goes before each help except the first, so the output does not open with one.
    if (help != commands[0]) out << "\n";
    cli::PrintHelp(out, *help);
  }
}

std::string VersionLine() {
  return "pawpath " + std::string(GameVersion()) + " (" + std::string(BuiltFrom()) + ")";
}

}  // namespace app
