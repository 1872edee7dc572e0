/*
 * Carries out `pawpath save`: RunSaveCommand checks the arguments and hands the one file name to
 * DumpSave, which reads the file whole, converts it to JSON and prints it. The conversion finishes
 * before anything is printed, so a malformed stream puts no partial JSON on out.
 */
#include "app/lib/save_command.h"

#include <cstdint>
#include <optional>

#include "game/progress/nrbf/json_dump.h"
#include "platform/engine/text.h"
#include "platform/files.h"

namespace app {

namespace {

constexpr cli::Option kSaveOptions[] = {
    {"--", "ends the options: the argument after it is the file, whatever its name"},
};
constexpr cli::ExitCode kSaveExitCodes[] = {
    {0, "the stream was printed"},
    {1, "the file cannot be read, or is not an MS-NRBF stream (the message says why)"},
};

int DumpSave(const std::string& path, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAll(path);  // logs why not
  if (!bytes) return 1;
  nrbf::Result<std::string> dump = nrbf::DumpJson(*bytes);
  if (!dump) {
    err << "pawpath: " << engine::Quoted(path)
        << " is not a readable MS-NRBF stream: " << dump.GetError().message << "\n";
    return 1;
  }
  out << *dump;
  return 0;
}

}  // namespace

const cli::CommandHelp& SaveDumpHelp() {
  static const cli::CommandHelp kHelp{"pawpath save dump FILE",
                                      "Prints a save file (any MS-NRBF stream) as JSON.",
                                      kSaveOptions, kSaveExitCodes};
  return kHelp;
}

int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Comes before the command word is checked, or `save --help` would be refused as an unknown
  // command.
  if (cli::AsksForHelp(args)) {
    cli::PrintHelp(out, SaveDumpHelp());
    return 0;
  }
  if (args.empty()) return cli::Refuse(err, SaveDumpHelp(), "save needs a command: dump");
  if (args[0] != "dump") {
    return cli::Refuse(err, SaveDumpHelp(), "unknown save command " + engine::Quoted(args[0]));
  }
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Only the first `--` is dropped; what follows is a file name, so `dump -- -x` reads the file
    // `-x`.
    if (!optionsEnded && args[i] == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && cli::IsOption(args[i])) {
      return cli::Refuse(err, SaveDumpHelp(), cli::UnknownArgument(args[i]));
    } else {
      files.push_back(args[i]);
    }
  }
  // Counted once the loop is done, so an unknown option is reported ahead of a wrong count; a bare
  // `dump` gives 0.
  if (files.size() != 1) {
    return cli::Refuse(err, SaveDumpHelp(),
                       "save dump takes one FILE, not " + std::to_string(files.size()));
  }
  return DumpSave(files[0], out, err);
}

}  // namespace app
