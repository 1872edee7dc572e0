#include "tools/levelcheck/levels_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "content/scenes/level_file.h"
#include "platform/engine/log.h"
#include "platform/files.h"
#include "tools/levelcheck/solver.h"
#include "tools/levelcheck/worker_pool.h"

namespace levelcheck {

namespace {

constexpr const char* kUsage = "usage: pawpath levels check [--jobs N] [--budget RUNS] [FILE...]\n";

// Exit codes: every level proven; some level failed; none failed but some is undecided.
constexpr int kAllProven = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;
constexpr int kSomeUndecided = 3;

// The machine is shared: more workers than this take cores from others for little gain.
constexpr int kMostWorkers = 8;

struct Options {
  SearchLimits limits;
  std::vector<std::string> files;
};

bool ParseCount(const std::string& text, int low, int high, int& value) {
  try {
    size_t used = 0;
    int parsed = std::stoi(text, &used);
    if (used != text.size() || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
  Options options;
  options.limits.workers = std::min(UsableCores(), kMostWorkers);
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--jobs" || arg == "--budget") {
      int& value = arg == "--jobs" ? options.limits.workers : options.limits.maxRuns;
      int high = arg == "--jobs" ? 64 : 100000000;
      if (i + 1 >= args.size() || !ParseCount(args[i + 1], 1, high, value)) {
        err << "pawpath: " << arg << " needs a whole number from 1 to " << high << "\n";
        return std::nullopt;
      }
      ++i;
    } else {
      options.files.push_back(arg);
    }
  }
  return options;
}

// The runner writes the name of every wall it turns at to the log; thousands of runs would bury
// the checker's own lines.
class QuietLog {
 public:
  QuietLog() { engine::Debug::SetTerminalEnabled(false); }
  ~QuietLog() { engine::Debug::SetTerminalEnabled(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

bool WriteSolution(const std::string& levelPath, const Placement& placement, std::ostream& err) {
  std::string path = SolutionPathFor(levelPath);
  // Whole or not at all, and never through a link planted where the file goes.
  if (engine::Files::WriteAtomic(path, FormatSolution(placement, levelPath))) return true;
  err << path << ": cannot write the solution file\n";
  return false;
}

Verdict CheckFile(const std::string& path, const SearchLimits& limits, std::ostream& out,
                  std::ostream& err) {
  std::string name = std::filesystem::path(path).filename().string();
  content::LevelParseResult parsed = content::LoadLevelFile(path);
  if (!parsed.level) {
    err << parsed.ErrorText();
    out << name << ": FAIL: the file has errors\n";
    return Verdict::NotWinnable;
  }
  CheckReport report;
  try {
    QuietLog quiet;
    LevelRun run(std::move(*parsed.level), LevelNumberOf(path));
    report = CheckLevel(run, limits);
  } catch (const std::exception& e) {
    out << name << ": FAIL: the check broke off: " << e.what() << "\n";
    return Verdict::NotWinnable;
  }
  out << SummaryLine(path, report) << "\n";
  out.flush();
  if (report.solution && !WriteSolution(path, *report.solution, err)) return Verdict::NotWinnable;
  return report.verdict();
}

}  // namespace

int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] != "check") {
    err << kUsage;
    return kUsageError;
  }
  std::optional<Options> options = ParseOptions(args, err);
  if (!options) {
    err << kUsage;
    return kUsageError;
  }
  std::vector<std::string> files = options->files;
  if (files.empty()) files = content::ShippedLevelFiles();
  if (files.empty()) {
    err << "pawpath: no level files found\n";
    return kSomeFailed;
  }
  // The simulated runs enter levels as a player would, and level entry stores preferences: they
  // go to a scratch folder, never to the player's own.
  std::string scratch = engine::Files::MakeTemporaryFolder("pawpath-levelcheck");
  if (scratch.empty()) return kSomeFailed;
  std::string playerFolder = engine::Application::persistentDataPath();
  engine::Application::SetPersistentDataPath(scratch);
  bool failed = false, undecided = false;
  for (const std::string& file : files) {
    switch (CheckFile(file, options->limits, out, err)) {
      case Verdict::Winnable:
        break;
      case Verdict::Undecided:
        undecided = true;
        break;
      case Verdict::NotWinnable:
      case Verdict::WonWithNoTiles:
        failed = true;
        break;
    }
  }
  engine::Application::SetPersistentDataPath(playerFolder);
  std::filesystem::remove_all(scratch);
  if (failed) return kSomeFailed;
  return undecided ? kSomeUndecided : kAllProven;
}

}  // namespace levelcheck
