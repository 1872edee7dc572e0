// pawpath: the game, and its headless driver.

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/lib/headless_driver.h"
#include "app/lib/windowed_app.h"
#include "content/scenes/game_content.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/backends/sdl/sdl_audio_device.h"

namespace {

void PrintUsage() {
  std::cerr << "usage:\n"
               "  pawpath --headless [--data-dir DIR] --script FILE|-\n"
               "  pawpath [--fullscreen] [--scene NAME] [--frames N] [--screenshot FILE]\n";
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
      ++i;  // the save folder is read by the data store
    } else if (app::TakeWindowedArgument(argc, argv, i, windowed)) {
    } else {
      std::cerr << "pawpath: unknown argument '" << arg << "'\n";
      PrintUsage();
      return 2;
    }
  }
  if (headless && !script.empty()) return RunHeadless(script);
  if (!headless) {
    engine::SdlAudioDevice audio;  // silent, with one log line, where there is no sound device
    return app::RunWindowed(windowed, &audio);
  }
  PrintUsage();
  return 2;
}
