#pragma once
// `pawpath levels check [--jobs N] [--budget RUNS] [--count] [--stats] [FILE…]`: checks each
// level (every shipped one when no file is named) over N worker processes (the usable cores, at
// most 8, by default), up to its first win, or over every win with the fewest tiles to count them
// with --count (--stats adds a line of the level's figures and its difficulty); prints one line per
// level, writes each winning placement beside its level (unless the file there already holds it),
// and returns the process's exit code: 0 when every level is winnable with its stock and lost with
// no tiles, 1 when any is not (or does not load), 2 on a mistake on its command line, 3 when none
// failed but some ran out of budget undecided, 4 when every level was proven but some solution file
// could not be written.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/cli/command_help.h"

namespace levelcheck {

// Its usage, options and exit codes, as `--help` prints them.
const cli::CommandHelp& LevelsCheckHelp();
// `pawpath levels encode FILE…` prints each level's share code (content/level_format/level_code.h);
// `pawpath levels decode CODE` prints the level a code holds as its level file.
const cli::CommandHelp& LevelsEncodeHelp();
const cli::CommandHelp& LevelsDecodeHelp();

// args: what follows "levels" on the command line. `levels serve` reads its request on the
// process's standard input.
int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `pawpath levels serve [--jobs N]`: the process a game starts beside itself to check one level
// (BackgroundCheck). Reads one request (check_messages.h) to the end of `in`, checks it over N
// worker processes, and writes each message to `out` as a line as soon as it has it; the verdict
// is the last. Exits 0 once the verdict is written, 2 on a mistake on its command line.
int RunLevelsServe(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace levelcheck
