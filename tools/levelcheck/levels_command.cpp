#include "tools/levelcheck/levels_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "content/level_format/level_code.h"
#include "content/level_format/level_file.h"
#include "content/level_format/level_writer.h"
#include "platform/engine/text.h"
#include "platform/files.h"
#include "tools/levelcheck/byte_codec.h"
#include "tools/levelcheck/check_isolation.h"
#include "tools/levelcheck/check_messages.h"
#include "tools/levelcheck/level_stats.h"
#include "tools/levelcheck/requested_check.h"
#include "tools/levelcheck/solver.h"
#include "tools/levelcheck/worker_pool.h"

namespace levelcheck {

namespace {

// Exit codes: every level proven; some level failed; none failed but some is undecided; every
// level proven but some solution file could not be written (a read-only install, say).
constexpr int kAllProven = 0;
constexpr int kSomeFailed = 1;
constexpr int kSomeUndecided = 3;
constexpr int kSolutionUnwritten = 4;

// What checking a level found: its verdict, what to print, and the winning placement's file.
struct Checked {
  Verdict verdict = Verdict::NotWinnable;
  std::string line;          // the level's one line on the output
  std::string errors;        // what goes to the error output first
  std::string solutionText;  // the solution file's text; empty when there is no win
};

// A level checked in a worker process comes back as these bytes.
std::string Encode(const Checked& checked) {
  ByteWriter out;
  out.Put(static_cast<std::int32_t>(checked.verdict));
  out.PutText(checked.line);
  out.PutText(checked.errors);
  out.PutText(checked.solutionText);
  return out.Take();
}

Checked Decode(const std::string& bytes) {
  ByteReader in(bytes, "a level's check");
  Checked checked;
  checked.verdict = static_cast<Verdict>(in.Get<std::int32_t>());
  checked.line = in.GetText();
  checked.errors = in.GetText();
  checked.solutionText = in.GetText();
  return checked;
}

// The machine is shared: more workers than this take cores from others for little gain.
constexpr int kMostWorkers = 8;
constexpr int kMostJobs = 64;

constexpr cli::Option kOptions[] = {
    {"--jobs N",
     "checks over N worker processes, from 1 to 64 (the usable cores, at most 8, by "
     "default)"},
    {"--budget RUNS", "gives up on a level undecided after RUNS runs, from 1 to 100000000"},
    {"--count",
     "also counts the winning placements with the fewest tiles, searching all of them rather "
     "than stopping at the first"},
    {"--stats",
     "counts the answers as --count does, and prints a second line per level: its tiles, "
     "answers, runs to the first win, the runner's travel in the solution and its difficulty"},
    {"--", "ends the options: every argument after it is a level file"},
};
constexpr cli::ExitCode kExitCodes[] = {
    {kAllProven, "every level is winnable with its stock and lost with no tiles"},
    {kSomeFailed, "some level is not winnable, or not lost with no tiles, or does not load"},
    {kSomeUndecided, "none failed, but some ran out of budget undecided"},
    {kSolutionUnwritten, "every level was proven, but some solution file could not be written"},
};

struct Options {
  SearchLimits limits;
  bool stats = false;
  std::vector<std::string> files;
};

// Every argument is checked before the first level is: a mistake costs no search.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
  Options options;
  options.limits.workers = std::min(UsableCores(), kMostDefaultWorkers);
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || !cli::IsOption(arg)) {
      options.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--count" || arg == "--stats") {
      options.limits.countAnswers = true;
      options.stats = options.stats || arg == "--stats";
    } else if (arg == "--jobs" || arg == "--budget") {
      int high = arg == "--jobs" ? kMostJobs : kMostBudget;
      std::optional<int> value =
          i + 1 < args.size() ? cli::WholeNumber(args[i + 1], 1, high) : std::nullopt;
      if (!value) {
        std::string given = i + 1 < args.size() ? ", not " + engine::Quoted(args[i + 1]) : "";
        cli::Refuse(err, LevelsCheckHelp(),
                    arg + " needs a whole number from 1 to " + std::to_string(high) + given);
        return std::nullopt;
      }
      (arg == "--jobs" ? options.limits.workers : options.limits.maxRuns) = *value;
      ++i;
    } else {
      cli::Refuse(err, LevelsCheckHelp(), cli::UnknownArgument(arg));
      return std::nullopt;
    }
  }
  return options;
}

// Proving is not writing: a solution file that already says the same is left as it is, so a
// read-only copy of the levels with their solutions checks clean.
bool WriteSolution(const std::string& levelPath, const std::string& text, std::ostream& err) {
  std::string path = SolutionPathFor(levelPath);
  engine::FileRead kept = engine::Files::ReadRegular(path, text.size() + 1);
  if (kept.ok() && std::string(kept.bytes.begin(), kept.bytes.end()) == text) return true;
  // Whole or not at all, and never through a link planted where the file goes.
  if (engine::Files::WriteAtomic(path, text)) return true;
  err << path << ": cannot write the solution file\n";
  return false;
}

Checked FailedCheck(std::string line, std::string errors = "") {
  return {Verdict::NotWinnable, std::move(line), std::move(errors), ""};
}

// The figures of a level that is won, on a line of their own; none for a level that is not, or
// whose answers the budget left uncounted.
std::string StatsLine(const std::string& name, LevelRun& run, const CheckReport& report) {
  if (!report.solution || !report.answersComplete) return "";
  float travel = run.Run(*report.solution).travel;
  return "\n" + name + ": stats: " + StatsText(StatsOf(report, travel));
}

Checked CheckFile(const std::string& path, const SearchLimits& limits, bool stats) {
  std::string name = std::filesystem::path(path).filename().string();
  content::LevelParseResult parsed = content::LoadLevelFile(path);
  if (!parsed.level) return FailedCheck(name + ": FAIL: the file has errors", parsed.ErrorText());
  CheckReport report;
  std::string statsLine;
  try {
    QuietLog quiet;
    LevelRun run(std::move(*parsed.level), LevelNumberOf(path));
    report = CheckLevel(run, limits);
    if (stats) statsLine = StatsLine(name, run, report);
  } catch (const std::exception& e) {
    return FailedCheck(name + ": FAIL: the check broke off: " + e.what());
  }
  return {report.verdict(), SummaryLine(path, report) + statsLine, "",
          report.solution ? FormatSolution(*report.solution, path) : ""};
}

// Prints a level's line and keeps its solution; false when the solution could not be written.
bool Tell(const std::string& path, const Checked& checked, std::ostream& out, std::ostream& err) {
  err << checked.errors;
  out << checked.line << "\n";
  out.flush();
  return checked.solutionText.empty() || WriteSolution(path, checked.solutionText, err);
}

// Checks the files and returns the exit code. Several levels are checked side by side, each in a
// worker of its own, so that no core waits while another level does what cannot be shared out
// (its first run, the start of each size); a level on its own is searched over all the workers.
// Either way the lines come in the files' order, each as soon as the levels before it are done.
int CheckFiles(const std::vector<std::string>& files, SearchLimits limits, bool stats,
               std::ostream& out, std::ostream& err) {
  int count = static_cast<int>(files.size());
  bool sideBySide = WorkerPool(limits.workers).Forks(count);
  WorkerPool levels(sideBySide ? limits.workers : 1);
  if (sideBySide) limits.workers = 1;
  bool failed = false, undecided = false, unwritten = false;
  levels.Run(
      count, [&](int i) { return Encode(CheckFile(files[static_cast<size_t>(i)], limits, stats)); },
      [&](int i, const std::string& bytes) {
        Checked checked = Decode(bytes);
        if (!Tell(files[static_cast<size_t>(i)], checked, out, err)) unwritten = true;
        failed = failed || checked.verdict == Verdict::NotWinnable ||
                 checked.verdict == Verdict::WonWithNoTiles;
        undecided = undecided || checked.verdict == Verdict::Undecided;
        return false;
      });
  if (failed) return kSomeFailed;
  if (undecided) return kSomeUndecided;
  return unwritten ? kSolutionUnwritten : kAllProven;
}

constexpr cli::Option kEncodeOptions[] = {
    {"--", "ends the options: every argument after it is a level file"},
};
constexpr cli::ExitCode kEncodeExitCodes[] = {
    {0, "every file is a level, and its code is printed"},
    {1, "some file does not load (its errors are printed; the others' codes still are)"},
};
constexpr cli::Option kDecodeOptions[] = {
    {"--", "ends the options: the argument after it is the code"},
};
constexpr cli::ExitCode kDecodeExitCodes[] = {
    {0, "the code holds a level, printed as its level file"},
    {1,
     "the code is not a level code, is damaged or too long, comes from a newer version of the "
     "game, or holds a level with errors (the message says which)"},
};

// The arguments after the command word, with "--" taken out; nullopt (after refusing) for an
// option, which neither command has.
std::optional<std::vector<std::string>> Operands(const std::vector<std::string>& args,
                                                 const cli::CommandHelp& help, std::ostream& err) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (!optionsEnded && args[i] == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && cli::IsOption(args[i])) {
      cli::Refuse(err, help, cli::UnknownArgument(args[i]));
      return std::nullopt;
    } else {
      operands.push_back(args[i]);
    }
  }
  return operands;
}

int EncodeFiles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<std::string>> files = Operands(args, LevelsEncodeHelp(), err);
  if (!files) return cli::kUsageError;
  if (files->empty())
    return cli::Refuse(err, LevelsEncodeHelp(), "levels encode needs a level file");
  bool failed = false;
  for (const std::string& file : *files) {
    content::LevelParseResult parsed = content::LoadLevelFile(file);
    if (!parsed.level) {
      err << parsed.ErrorText();
      failed = true;
      continue;
    }
    out << content::EncodeLevelCode(*parsed.level) << "\n";
  }
  return failed ? kSomeFailed : 0;
}

int DecodeCode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<std::string>> codes = Operands(args, LevelsDecodeHelp(), err);
  if (!codes) return cli::kUsageError;
  if (codes->size() != 1)
    return cli::Refuse(err, LevelsDecodeHelp(), "levels decode needs one code");
  content::LevelCodeResult decoded = content::DecodeLevelCode(codes->front());
  if (!decoded.level) {
    err << "pawpath: the level code is refused: " << decoded.error << "\n";
    return kSomeFailed;
  }
  out << content::WriteLevel(*decoded.level);
  return 0;
}

const cli::CommandHelp& HelpOf(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "encode") return LevelsEncodeHelp();
  if (!args.empty() && args[0] == "decode") return LevelsDecodeHelp();
  return LevelsCheckHelp();
}

}  // namespace

const cli::CommandHelp& LevelsEncodeHelp() {
  static const cli::CommandHelp kHelp{
      "pawpath levels encode FILE...",
      "Prints each level file's share code, one a line, in the order named.", kEncodeOptions,
      kEncodeExitCodes};
  return kHelp;
}

const cli::CommandHelp& LevelsDecodeHelp() {
  static const cli::CommandHelp kHelp{
      "pawpath levels decode CODE",
      "Prints the level a share code holds as its level file (with no comments); blanks around "
      "the code and line breaks inside it are ignored.",
      kDecodeOptions, kDecodeExitCodes};
  return kHelp;
}

const cli::CommandHelp& LevelsCheckHelp() {
  static const cli::CommandHelp kHelp{
      "pawpath levels check [--jobs N] [--budget RUNS] [--count] [--stats] [FILE...]",
      "Proves the named level files, or every shipped level, winnable: searches placements of "
      "each level's stock, fewest tiles first, up to the first win, prints one line per level and "
      "writes each winning placement beside its level as levelN.solution.txt.",
      kOptions, kExitCodes};
  return kHelp;
}

int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (cli::AsksForHelp(args)) {
    cli::PrintHelp(out, HelpOf(args));
    return 0;
  }
  if (args.empty()) {
    return cli::Refuse(err, LevelsCheckHelp(), "levels needs a command: check, encode or decode");
  }
  if (args[0] == "serve") return RunLevelsServe(args, std::cin, out, err);
  if (args[0] == "encode") return EncodeFiles(args, out, err);
  if (args[0] == "decode") return DecodeCode(args, out, err);
  if (args[0] != "check") {
    return cli::Refuse(err, LevelsCheckHelp(), "unknown levels command " + engine::Quoted(args[0]));
  }
  std::optional<Options> options = ParseOptions(args, err);
  if (!options) return cli::kUsageError;
  std::vector<std::string> files = options->files;
  if (files.empty()) files = content::ShippedLevelFiles();
  if (files.empty()) {
    err << "pawpath: no level files found\n";
    return kSomeFailed;
  }
  // The simulated runs enter levels as a player would, and level entry stores preferences: they
  // go to a scratch folder, never to the player's own.
  ScratchDataFolder scratch;
  if (!scratch.made()) return kSomeFailed;
  return CheckFiles(files, options->limits, options->stats, out, err);
}

int RunLevelsServe(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  // Only --jobs: the budget and the level come in the request.
  std::optional<Options> options = ParseOptions(args, err);
  if (!options) return cli::kUsageError;
  bool onlyJobs = args.size() == 1 || (args.size() == 3 && args[1] == "--jobs");
  if (!onlyJobs) {
    return cli::Refuse(err, LevelsCheckHelp(),
                       "levels serve takes only --jobs N: its level and budget come on its input");
  }
  // One byte past the bound is enough to refuse a request that is too long.
  std::string request(kMostRequestBytes + 1, '\0');
  in.read(request.data(), static_cast<std::streamsize>(request.size()));
  request.resize(static_cast<size_t>(in.gcount()));
  ServeCheck(request, options->limits.workers, [&](const std::string& message) {
    out << message << '\n';
    out.flush();  // the game reads each message as it comes
  });
  return 0;
}

}  // namespace levelcheck
