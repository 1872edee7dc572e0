#include "tools/levelcheck/levels_command.h"

#include <filesystem>
#include <fstream>

#include "content/scenes/level_file.h"
#include "platform/engine/log.h"
#include "platform/files.h"
#include "tools/levelcheck/solver.h"

namespace levelcheck {

namespace {

constexpr const char* kUsage = "usage: pawpath levels check [FILE...]\n";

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

bool CheckFile(const std::string& path, std::ostream& out, std::ostream& err) {
  content::LevelParseResult parsed = content::LoadLevelFile(path);
  if (!parsed.level) {
    err << parsed.ErrorText();
    out << std::filesystem::path(path).filename().string() << ": FAIL: the file has errors\n";
    return false;
  }
  CheckReport report;
  {
    QuietLog quiet;
    LevelRun run(std::move(*parsed.level), LevelNumberOf(path));
    report = CheckLevel(run);
  }
  out << SummaryLine(path, report) << "\n";
  out.flush();
  bool ok = report.ok();
  if (report.solution && !WriteSolution(path, *report.solution, err)) ok = false;
  return ok;
}

}  // namespace

int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] != "check") {
    err << kUsage;
    return 2;
  }
  std::vector<std::string> files(args.begin() + 1, args.end());
  if (files.empty()) files = content::ShippedLevelFiles();
  if (files.empty()) {
    err << "pawpath: no level files found\n";
    return 1;
  }
  // The simulated runs enter levels as a player would, and level entry stores preferences: they
  // go to a scratch folder, never to the player's own.
  std::string scratch = engine::Files::MakeTemporaryFolder("pawpath-levelcheck");
  if (scratch.empty()) return 1;
  std::string playerFolder = engine::Application::persistentDataPath();
  engine::Application::SetPersistentDataPath(scratch);
  bool ok = true;
  for (const std::string& file : files) ok = CheckFile(file, out, err) && ok;
  engine::Application::SetPersistentDataPath(playerFolder);
  std::filesystem::remove_all(scratch);
  return ok ? 0 : 1;
}

}  // namespace levelcheck
