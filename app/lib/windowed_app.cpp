#include "app/lib/windowed_app.h"

#include <charconv>
#include <iostream>
#include <memory>

#include "content/scenes/content_paths.h"
#include "content/scenes/game_content.h"
#include "platform/engine.h"
#include "platform/engine/window.h"

namespace app {

namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr int kDefaultScreenshotFrames = 60;

bool ParseCount(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && value >= 0;
}

int SceneToOpen(const engine::Engine& engine, const std::string& name) {
  if (engine.sceneCount() == 0) return -1;
  return name.empty() ? 0 : engine.BuildIndexOf(name);
}

}  // namespace

bool TakeWindowedArgument(int argc, char** argv, int& i, WindowedOptions& options) {
  std::string arg = argv[i];
  if (arg == "--fullscreen") {
    options.fullscreen = true;
    return true;
  }
  if (arg != "--scene" && arg != "--frames" && arg != "--screenshot") return false;
  if (i + 1 >= argc) {
    options.problem = arg + " needs a value";
    return true;
  }
  std::string value = argv[++i];
  if (arg == "--scene") {
    options.scene = value;
  } else if (arg == "--screenshot") {
    options.screenshot = value;
  } else if (!ParseCount(value, options.frames)) {
    options.problem = "--frames needs a whole number of frames, not '" + value + "'";
  }
  return true;
}

int RunWindowed(const WindowedOptions& options, engine::AudioDevice* audio) {
  bool screenshot = !options.screenshot.empty();
  int frames = options.frames >= 0 ? options.frames : (screenshot ? kDefaultScreenshotFrames : -1);
  std::string problem = options.problem;
  if (problem.empty() && screenshot && frames < 1) {
    problem = "a screenshot needs at least one frame";
  }
  if (!problem.empty()) {
    std::cerr << "pawpath: " << problem << "\n";
    return 2;
  }

  engine::Engine engine;
  engine.SetAudioDevice(audio);
  content::RegisterGameContent(engine);
  int first = SceneToOpen(engine, options.scene);
  if (first < 0) {
    std::cerr << "pawpath: the game has no scene named '" << options.scene << "'\n";
    return 2;
  }
  engine::WindowSettings settings;
  settings.fullscreen = options.fullscreen;
  settings.contentDir = content::ContentDir();
  std::unique_ptr<engine::GameWindow> window;
  try {
    window = std::make_unique<engine::GameWindow>(engine, settings);
  } catch (const engine::EngineError& e) {
    std::cerr << "pawpath: " << e.what() << "\n";
    return 1;
  }

  engine.LoadSceneNow(first);
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    if (!window->PollEvents()) {
      if (!screenshot) return 0;
      std::cerr << "pawpath: the window was closed before the screenshot was taken\n";
      return 1;
    }
    float frameTime = window->TakeFrameTime();
    // A screenshot run steps exactly, so the same command always draws the same picture.
    engine.RunFrame(screenshot ? kFixedFrameTime : frameTime);
    if (screenshot && frame + 1 == frames) {
      if (std::string error = window->SaveScreenshot(options.screenshot); !error.empty()) {
        std::cerr << "pawpath: " << error << "\n";
        return 1;
      }
    }
    window->Present();
  }
  return 0;
}

}  // namespace app
