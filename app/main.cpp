// pawpath: the game, and its headless driver.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/data_dir_option.h"
#include "app/lib/end_of_run.h"
#include "app/lib/windowed_app.h"
#include "content/scenes/game_content.h"
#include "engine/backends/headless/headless_audio_device.h"
#include "engine/backends/sdl/sdl_audio_device.h"
#include "engine/core/log_file.h"
#include "game/progress/nrbf/json_dump.h"
#include "platform/files.h"
#include "tools/driver/echoed_text.h"
#include "tools/driver/headless_driver.h"
#include "tools/levelcheck/levels_command.h"

namespace {

// Every option the program takes. `--help` prints it to standard output; a mistake on the
// command line prints it to standard error.
void PrintUsage(std::ostream& out) {
  out << "usage:\n"
         "  pawpath [--fullscreen] [--scene NAME] [--frames N] [--screenshot FILE] [--input FILE]\n"
         "          [--data-dir DIR]\n"
         "      the game in a window, on the loading screen or the scene NAME\n"
         "  pawpath --headless [--data-dir DIR] --script FILE|-\n"
         "      the game with no window, driven by a script (its command `help` lists the rest)\n"
         "  pawpath levels check [FILE...]\n"
         "      proves the named level files, or every shipped level, winnable\n"
         "  pawpath save dump FILE\n"
         "      prints a save file (an MS-NRBF stream) as JSON\n"
         "  pawpath --help\n"
         "      prints this\n"
         "options:\n"
         "  --fullscreen       opens full screen (F11 switches)\n"
         "  --scene NAME       opens on the scene NAME instead of the loading screen\n"
         "  --frames N         stops after N frames\n"
         "  --screenshot FILE  runs N frames (60 by default) of 1/60 s and writes the last as a "
         "PNG\n"
         "  --input FILE       plays pointer and back-button steps through the window, one a line\n"
         "  --data-dir DIR     keeps saves, settings and the log in DIR (else $PAWPATH_DATA_DIR,\n"
         "                     $XDG_DATA_HOME/Pawpath or ~/.local/share/Pawpath)\n"
         "  --headless         no window and no sound device; needs --script\n"
         "  --script FILE|-    the driver's commands, from FILE or standard input\n";
}

// Prints any MS-NRBF stream (a save file) as JSON.
int DumpSave(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAll(path);  // logs why not
  if (!bytes) return 1;
  nrbf::Result<std::string> dump = nrbf::DumpJson(*bytes);
  if (!dump) {
    std::cerr << "pawpath: " << driver::Quoted(path)
              << " is not a readable MS-NRBF stream: " << dump.GetError().message << "\n";
    return 1;
  }
  std::cout << *dump;
  return 0;
}

int RunHeadless(const std::string& scriptPath) {
  engine::HeadlessAudioDevice audio;  // outlives the engine's scenes
  engine::Engine engine;
  engine.SetAudioDevice(&audio);
  content::RegisterGameContent(engine);
  driver::HeadlessDriver driver(engine, std::cout);
  std::string error;
  if (scriptPath == "-") {
    error = driver.RunScript(std::cin);
  } else {
    std::ifstream script(scriptPath);
    if (!script) {
      std::cerr << "pawpath: cannot open the script " << driver::Quoted(scriptPath) << "\n";
      return 2;
    }
    error = driver.RunScript(script);
  }
  if (!error.empty()) {
    std::cerr << "pawpath: " << error << "\n";
    return 1;
  }
  return 0;
}

// The game in its window. Its debug log goes to a file in the data folder, opened before
// anything can log; the terminal keeps only the warnings and errors.
int RunInWindow(const app::WindowedOptions& options) {
  std::string folder = engine::Application::persistentDataPath();
  engine::Files::CreateFolders(folder);
  engine::LogFile log(folder + "/pawpath.log");
  if (log.open()) {
    engine::Debug::SetTerminalLevel(engine::LogLevel::Warning);
  } else {
    std::cerr << "pawpath: the debug log stays on the terminal: " << log.problem() << "\n";
  }
  engine::SdlAudioDevice audio;  // silent, with one log line, where there is no sound device
  int status = app::RunWindowed(options, &audio);
  engine::Debug::SetTerminalLevel(engine::LogLevel::Info);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "levels") == 0) {
    return levelcheck::RunLevelsCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                        std::cerr);
  }
  if (argc >= 2 && std::strcmp(argv[1], "save") == 0) {
    if (argc == 4 && std::strcmp(argv[2], "dump") == 0) return DumpSave(argv[3]);
    PrintUsage(std::cerr);
    return 2;
  }
  bool headless = false;
  std::string script;
  app::WindowedOptions windowed;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(std::cout);
      return 0;
    }
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (arg == "--data-dir" && i + 1 < argc) {
      std::string dir = argv[++i];
      if (std::string problem = app::DataDirProblem(dir); !problem.empty()) {
        std::cerr << "pawpath: " << problem << "\n";
        return 2;
      }
      engine::Application::SetPersistentDataPath(dir);
    } else if (app::TakeWindowedArgument(argc, argv, i, windowed)) {
    } else {
      std::cerr << "pawpath: unknown argument " << driver::Quoted(arg) << "\n";
      PrintUsage(std::cerr);
      return 2;
    }
  }
  // One game per data folder: a second one would interleave its saves with the first one's.
  bool playing = !headless || !script.empty();
  if (playing && !engine::Application::LockPersistentDataPath()) return 1;  // logged, with why
  if (!playing) {
    PrintUsage(std::cerr);
    return 2;
  }
  int status = headless ? RunHeadless(script) : RunInWindow(windowed);
  app::SaveWhatIsLeft();
  return status;
}
