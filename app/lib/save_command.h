#pragma once
// `pawpath save dump FILE`: prints any MS-NRBF stream (a save file) as JSON; exits 0, 1 when the
// file cannot be read or is not such a stream, 2 on a mistake on its command line.

#include <ostream>
#include <string>
#include <vector>

#include "tools/cli/command_help.h"

namespace app {

const cli::CommandHelp& SaveDumpHelp();

// args: what follows "save" on the command line.
int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
