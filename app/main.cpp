// pawpath: the game, and its headless driver.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/headless_driver.h"
#include "app/lib/windowed_app.h"
#include "content/scenes/game_content.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/backends/sdl/sdl_audio_device.h"
#include "game/progress/nrbf/json_dump.h"
#include "platform/files.h"
#include "tools/levelcheck/levels_command.h"

namespace {

void PrintUsage() {
  std::cerr << "usage:\n"
               "  pawpath --headless [--data-dir DIR] --script FILE|-\n"
               "  pawpath [--fullscreen] [--scene NAME] [--frames N] [--screenshot FILE]\n"
               "  pawpath levels check [FILE...]\n"
               "  pawpath save dump FILE\n";
}

// Prints any MS-NRBF stream (a save file) as JSON.
int DumpSave(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAll(path);  // logs why not
  if (!bytes) return 1;
  nrbf::Result<std::string> dump = nrbf::DumpJson(*bytes);
  if (!dump) {
    std::cerr << "pawpath: '" << path
              << "' is not a readable MS-NRBF stream: " << dump.GetError().message << "\n";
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
  app::HeadlessDriver driver(engine, std::cout);
  std::string error;
  if (scriptPath == "-") {
    error = driver.RunScript(std::cin);
  } else {
    std::ifstream script(scriptPath);
    if (!script) {
      std::cerr << "pawpath: cannot open the script '" << scriptPath << "'\n";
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

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "levels") == 0) {
    return levelcheck::RunLevelsCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                        std::cerr);
  }
  if (argc >= 2 && std::strcmp(argv[1], "save") == 0) {
    if (argc == 4 && std::strcmp(argv[2], "dump") == 0) return DumpSave(argv[3]);
    PrintUsage();
    return 2;
  }
  bool headless = false;
  std::string script;
  app::WindowedOptions windowed;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (arg == "--data-dir" && i + 1 < argc) {
      engine::Application::SetPersistentDataPath(argv[++i]);
    } else if (app::TakeWindowedArgument(argc, argv, i, windowed)) {
    } else {
      std::cerr << "pawpath: unknown argument '" << arg << "'\n";
      PrintUsage();
      return 2;
    }
  }
  // One game per data folder: a second one would interleave its saves with the first one's.
  bool playing = !headless || !script.empty();
  if (playing && !engine::Application::LockPersistentDataPath()) return 1;  // logged, with why
  if (headless && !script.empty()) return RunHeadless(script);
  if (!headless) {
    engine::SdlAudioDevice audio;  // silent, with one log line, where there is no sound device
    return app::RunWindowed(windowed, &audio);
  }
  PrintUsage();
  return 2;
}
