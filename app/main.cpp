// pawpath: the game, and its headless driver. Every command reads and checks its whole command
// line before it opens anything: a window, a sound device, the data folder or its lock.

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/data_dir_option.h"
#include "app/lib/end_of_run.h"
#include "app/lib/game_command_line.h"
#include "app/lib/save_command.h"
#include "app/lib/windowed_app.h"
#include "content/level_format/level_code.h"
#include "content/level_format/level_file.h"
#include "content/level_format/level_writer.h"
#include "content/level_format/user_level_import.h"
#include "content/setup/game_content.h"
#include "engine/backends/headless/headless_audio_device.h"
#include "engine/backends/sdl/sdl_audio_device.h"
#include "engine/core/log_file.h"
#include "game/level/user_level_play.h"
#include "platform/engine/text.h"
#include "platform/files.h"
#include "platform/services.h"
#include "tools/driver/headless_driver.h"
#include "tools/levelcheck/draft_proof_check.h"
#include "tools/levelcheck/level_hint.h"
#include "tools/levelcheck/level_proof_check.h"
#include "tools/levelcheck/levels_command.h"

namespace {

// The driver's help is text for a person at a terminal and JSON for a program. Under
// emscripten, standard output is always the runtime's own terminal device, whatever node's
// output goes to, so there it is never taken for a person's.
bool OutputIsTerminal() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return isatty(STDOUT_FILENO) == 1;
#endif
}

int RunHeadless(std::istream& script) {
  engine::HeadlessAudioDevice audio;  // outlives the engine's scenes
  engine::Engine engine;
  engine.SetAudioDevice(&audio);
  content::RegisterGameContent(engine);
  driver::HeadlessDriver driver(engine, std::cout, OutputIsTerminal());
  if (std::string error = driver.RunScript(script); !error.empty()) {
    std::cerr << "pawpath: " << error << "\n";
    return 1;
  }
  return 0;
}

// The game in its window, its options checked already. Its debug log goes to a file in the data
// folder, opened before anything can log; the terminal keeps only the warnings and errors.
int RunInWindow(app::WindowedGame& game, std::unique_ptr<engine::SdlAudioDevice>& audio) {
  std::string folder = engine::Application::persistentDataPath();
  engine::Files::CreateFolders(folder);
  engine::LogFile log(folder + "/pawpath.log");
  if (log.open()) {
    engine::Debug::SetTerminalLevel(engine::LogLevel::Warning);
  } else {
    std::cerr << "pawpath: the debug log stays on the terminal: " << log.problem() << "\n";
  }
  audio = std::make_unique<engine::SdlAudioDevice>();  // silent, with a log line, with no device
  game.Open(audio.get());
  while (game.Step()) {
  }
  engine::Debug::SetTerminalLevel(engine::LogLevel::Info);
  return game.exitCode();
}

int Refuse(const app::GameCommand& command, const std::string& problem) {
  std::cerr << "pawpath: " << problem << "\n";
  if (command.headless) {
    cli::PrintHelp(std::cerr, app::HeadlessHelp());
  } else {
    app::PrintProgramHelp(std::cerr);
  }
  return cli::kUsageError;
}

// The level a --level or --level-code option gives, read and checked whole: its text, and the
// name its messages go by. Nothing, and a message on stderr, when it is refused.
struct GivenLevel {
  std::string text;
  std::string from;
};

std::optional<GivenLevel> ReadGivenLevel(const app::WindowedOptions& windowed) {
  if (!windowed.levelCode.empty()) {
    content::LevelCodeResult decoded = content::DecodeLevelCode(windowed.levelCode);
    if (!decoded.level) {
      std::cerr << "pawpath: --level-code: " << decoded.error << "\n";
      return std::nullopt;
    }
    return GivenLevel{content::WriteLevel(*decoded.level), "the level code"};
  }
  std::string problem;
  std::optional<std::string> text = content::ReadLevelFileText(windowed.levelFile, problem);
  if (!text) problem = content::LevelError{windowed.levelFile, 0, 0, problem}.ToString();
  if (text) problem = content::UserLevelTextProblem(*text, windowed.levelFile).value_or("");
  if (!problem.empty()) {
    std::cerr << "pawpath: --level: the file is not a level:\n" << problem << "\n";
    return std::nullopt;
  }
  return GivenLevel{*text, windowed.levelFile};
}

// Whether the content folder can be read, saying why not: everything but `save dump` and
// `--help` reads it.
bool ContentDirUsable() {
  std::string problem = app::ContentDirProblem();
  if (!problem.empty()) std::cerr << "pawpath: " << problem << "\n";
  return problem.empty();
}

int RunGame(const app::GameCommand& command) {
  if (!ContentDirUsable()) return cli::kUsageError;
  // What the run reads first is checked first: the script, or the window's options against the
  // game's content. Only then is the data folder made and locked.
  std::ifstream scriptFile;
  // The sound device goes after the game whose scenes play on it, so it is declared first.
  std::unique_ptr<engine::SdlAudioDevice> audio;
  std::unique_ptr<app::WindowedGame> game;
  if (command.headless && command.script != "-") {
    scriptFile.open(command.script);
    if (!scriptFile) {
      std::cerr << "pawpath: --script: cannot open " << engine::Quoted(command.script) << "\n";
      return cli::kUsageError;
    }
  }
  // A level file or code given is outside input: checked whole before anything opens, and taken
  // into the player's own levels once the data folder is this game's.
  std::optional<GivenLevel> level;
  app::WindowedOptions windowed = command.windowed;
  if (!windowed.levelFile.empty() || !windowed.levelCode.empty()) {
    level = ReadGivenLevel(windowed);
    if (!level) return cli::kUsageError;
    windowed.scene = game::kUserLevelSceneName;
  }
  if (!command.headless) {
    game = std::make_unique<app::WindowedGame>(windowed);
    if (!game->running()) return game->exitCode();
  }
  if (command.dataDir) {
    if (std::string problem = app::DataDirProblem(*command.dataDir); !problem.empty()) {
      std::cerr << "pawpath: " << problem << "\n";
      return cli::kUsageError;
    }
    engine::Application::SetPersistentDataPath(*command.dataDir);
  }
  // One game per data folder: a second one would interleave its saves with the first one's.
  if (!engine::Application::LockPersistentDataPath()) return 1;  // logged, with why
  if (level) {
    content::LevelImport taken = content::ImportUserLevel(level->text, level->from);
    if (!taken.id || !game::ChooseUserLevel(*taken.id, game::kMyLevelsSceneName)) {
      std::cerr << "pawpath: " << (windowed.levelCode.empty() ? "--level: " : "--level-code: ")
                << taken.problem << "\n";
      return 1;
    }
  }
  int status =
      game ? RunInWindow(*game, audio) : RunHeadless(command.script == "-" ? std::cin : scriptFile);
  // What a save that failed during the run left unwritten gets one more try, while everything
  // it reads is still alive.
  app::SaveWhatIsLeft();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // The run's data folder, preferences and log, from before the first read of the folder until
  // after the last save.
  engine::PlatformServices services;
  std::vector<std::string> rest(argv + std::min(argc, 2), argv + argc);
  if (argc >= 2 && std::strcmp(argv[1], "levels") == 0) {
    if (!cli::AsksForHelp(rest) && !ContentDirUsable()) return cli::kUsageError;
    return levelcheck::RunLevelsCommand(rest, std::cout, std::cerr);
  }
  if (argc >= 2 && std::strcmp(argv[1], "save") == 0) {
    return app::RunSaveCommand(rest, std::cout, std::cerr);
  }
  // The window's and the driver's levels and editor alike ask the checker, in processes of
  // its own.
  levelcheck::OfferHintsFromTheChecker();
  levelcheck::OfferDraftProofsFromTheChecker();
  levelcheck::OfferProofsFromTheChecker();
  app::GameCommand command;
  if (std::string problem = app::ParseGameCommand(argc, argv, command); !problem.empty()) {
    return Refuse(command, problem);
  }
  switch (command.action) {
    case app::GameCommand::Action::Help:
      if (command.headless) {
        cli::PrintHelp(std::cout, app::HeadlessHelp());
      } else {
        app::PrintProgramHelp(std::cout);
      }
      return 0;
    case app::GameCommand::Action::Version:
      std::cout << app::VersionLine() << "\n";
      return 0;
    case app::GameCommand::Action::Play:
      break;
  }
  return RunGame(command);
}
