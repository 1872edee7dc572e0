#pragma once
// `pawpath levels check [FILE…]`: checks each level (every shipped one when no file is named),
// prints one line per level, writes each winning placement beside its level, and returns the
// process's exit code: 0 when every level is winnable with its stock and lost with no tiles.

#include <ostream>
#include <string>
#include <vector>

namespace levelcheck {

// args: what follows "levels" on the command line.
int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levelcheck
