#pragma once
// `pawpath levels check [--jobs N] [--budget RUNS] [FILE…]`: checks each level (every shipped
// one when no file is named) over N worker processes (the usable cores, at most 8, by default),
// prints one line per level, writes each winning placement beside its level (unless the file
// there already holds it), and returns the process's exit code: 0 when every level is winnable
// with its stock and lost with no tiles, 1 when any is not (or does not load), 3 when none failed
// but some ran out of budget undecided, 4 when every level was proven but some solution file
// could not be written.

#include <ostream>
#include <string>
#include <vector>

namespace levelcheck {

// args: what follows "levels" on the command line.
int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levelcheck
