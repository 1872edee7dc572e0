/*
 * Lays out a command's help as aligned, wrapped text, and holds the small argument checks that
 * commands share. PrintHelp writes to whichever stream it is given, so Refuse can put the same
 * help on the error stream behind a line that names the problem. The table passed in is only read:
 * the row for --help and the exit code of a bad command line are added while printing.
 */
#include "tools/cli/command_help.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/engine/text.h"

namespace cli {

namespace {

constexpr Option kHelpOption{"--help, -h", "prints this help and exits"};
constexpr ExitCode kUsageExit{kUsageError,
                              "a mistake on the command line: an unknown option, or a bad value "
                              "(the message names it)"};

// Each option's meaning starts in one column, after the longest name.
std::size_t MeaningColumn(const CommandHelp& help) {
  std::size_t longest = kHelpOption.name.size();
  for (const Option& option : help.options) longest = std::max(longest, option.name.size());
  // Two spaces stand before the name and at least two after it: if "--help, -h" with its 10
  // characters is the longest, meanings start at column 14.
  return 2 + longest + 2;
}

void PrintOption(std::ostream& out, const Option& option, std::size_t column) {
  // The subtraction is unsigned, so column must come from MeaningColumn over the same options; a
  // longer name would wrap it round to a huge count.
  out << "  " << option.name << std::string(column - 2 - option.name.size(), ' ')
      << Wrapped(option.meaning, column) << "\n";
}

void PrintExitCode(std::ostream& out, const ExitCode& exit) {
  // Fits codes of up to three digits: a one-digit code gets two spaces after it, a three-digit one
  // none.
  constexpr std::size_t kColumn = 5;
  std::string code = std::to_string(exit.code);
  out << "  " << code << std::string(kColumn - 2 - code.size(), ' ')
      << Wrapped(exit.meaning, kColumn) << "\n";
}

}  // namespace

void PrintHelp(std::ostream& out, const CommandHelp& help) {
  out << "usage: " << help.usage << "\n";
  out << "  " << Wrapped(help.does, 2) << "\n";
  out << "options:\n";
  std::size_t column = MeaningColumn(help);
  for (const Option& option : help.options) PrintOption(out, option, column);
  PrintOption(out, kHelpOption, column);
  out << "exit codes:\n";
  std::vector<ExitCode> exits(help.exitCodes.begin(), help.exitCodes.end());
  exits.push_back(kUsageExit);
  // Stable, so entries that share a code keep the table's order, with the common one for a usage
  // error behind the command's own.
  std::stable_sort(exits.begin(), exits.end(),
                   [](const ExitCode& a, const ExitCode& b) { return a.code < b.code; });
  for (const ExitCode& exit : exits) PrintExitCode(out, exit);
}

// Fills lines greedily, counting bytes. With indent 2 and width 10, "one two three" reaches column
// 5, then 9; "three" would end at 15, so it starts a new line. A word longer than a line is left
// whole.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t width) {
  std::string out;
  std::size_t column = indent;
  std::size_t lineStart = 0;  // where the current line's words begin in `out`
  while (!text.empty()) {
    std::size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Two spaces in a row give an empty word; skipping it keeps a single space in the output.
    if (word.empty()) continue;
    bool first = out.size() == lineStart;
    if (!first && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      lineStart = out.size();
      column = indent;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
  }
  return out;
}

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

bool AsksForHelp(std::span<const std::string> arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") return false;
    if (IsHelp(argument)) return true;
  }
  return false;
}

bool IsOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

int Refuse(std::ostream& err, const CommandHelp& help, std::string_view problem) {
  std::string_view program = help.usage.substr(0, help.usage.find(' '));
  err << program << ": " << problem << "\n";
  PrintHelp(err, help);
  return kUsageError;
}

std::string UnknownArgument(std::string_view argument) {
  return "unknown argument " + engine::Quoted(argument);
}

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops quietly at the first character that is no digit, so "12x" is caught by at !=
  // end; empty text is caught by error.
  if (error != std::errc() || at != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace cli
