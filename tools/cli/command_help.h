#pragma once
// What a command tells a person about itself: its usage line, what it does, its options and its
// exit codes. Each command keeps its help in one such table, which its `--help` prints, a
// mistake on its command line repeats on standard error, and `pawpath --help` (and so the
// README, which a test holds to that output) gathers. The conventions every command keeps:
// `--help` or `-h` prints the help and exits 0; an unknown option or a bad value is named, with
// the value escaped, and exits 2 with the usage; nothing opens before the whole line is checked.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// The exit code of a mistake on the command line, for every command.
inline constexpr int kUsageError = 2;

struct Option {
  std::string_view name;     // with its value, as typed: "--frames N"
  std::string_view meaning;  // one sentence; wrapped when printed
};

struct ExitCode {
  int code;
  std::string_view meaning;
};

struct CommandHelp {
  std::string_view usage;  // the command's words and arguments: "pawpath save dump FILE"
  std::string_view does;   // one sentence
  std::span<const Option> options;
  std::span<const ExitCode> exitCodes;
};

// The whole help of one command. Every command also takes --help and -h, and exits 2 on a
// mistake on its command line: the help says so without each table repeating it.
void PrintHelp(std::ostream& out, const CommandHelp& help);

// `text` broken at spaces into lines of at most `width` columns, for a text that starts at
// column `indent`: every line after the first starts with `indent` spaces. No final newline.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t width = 100);

bool IsHelp(std::string_view argument);
// Whether --help or -h stands anywhere before a "--": help is answered before anything else on
// the line is looked at.
bool AsksForHelp(std::span<const std::string> arguments);

// Whether the argument looks like an option: "-x", "--name". A lone "-" is a name (standard
// input), and so is anything after "--".
bool IsOption(std::string_view argument);

// A mistake on the command line: "PROGRAM: PROBLEM" and the command's help, on `err`; returns
// kUsageError for the caller to exit with.
int Refuse(std::ostream& err, const CommandHelp& help, std::string_view problem);

// "unknown argument '…'", the argument escaped.
std::string UnknownArgument(std::string_view argument);

// The whole number in `text` if it is one from low to high, with nothing around it.
std::optional<int> WholeNumber(std::string_view text, int low, int high);

}  // namespace cli
