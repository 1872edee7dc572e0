#include "app/lib/windowed_app.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/setup/content_paths.h"
#include "content/setup/game_content.h"
#include "engine/services/browser_backend.h"
#include "platform/engine.h"
#include "platform/engine/text.h"
#include "platform/engine/window.h"
#include "tools/driver/object_names.h"

namespace app {

namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr int kDefaultScreenshotFrames = 60;
// Where a screenshot run's chance starts, so its particles (a win's fireworks) fly the same way
// every time.
constexpr std::uint32_t kScreenshotSeed = 1;

// Larger than any screen; far larger windows take the graphics driver past its limits (a
// 32768-point side crashed it).
constexpr int kMostWindowSide = 8192;

// The number must reach the end of the text: "60" is taken, while "60x", "-5", an empty text and a
// number too big for an int are refused. A refused text such as "60x" can still have changed
// value, so callers must go by the result.
bool ParseCount(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && value >= 0;
}

// One step of an input script: the pointer, or something the window system does to the window.
struct PointerStep {
  enum class Window { None, Expose, Resize, Back };
  int frame = 0;
  Window window = Window::None;  // None: a pointer step
  engine::GameWindow::SyntheticPointer kind = engine::GameWindow::SyntheticPointer::Down;
  std::string uiName;               // a UI element's centre: its name as written, or empty
  std::vector<std::string> uiPath;  // that name's steps, from the farthest ancestor down
  engine::Vector2 world;            // a world point when uiName is empty
  int width = 0, height = 0;        // Resize: the new window size
  // The script line it came from, for the message when its target cannot be found during play.
  int line = 0;
};

// Reads the NAME of `ui NAME` from the rest of a line as the headless driver reads a name: quoted,
// or a path from an ancestor down. False when there is none, with `problem` set when the name
// itself is wrong (a quote left open, an empty step).
bool ReadUiName(std::istringstream& words, PointerStep& step, std::string& problem) {
  std::string rest;
  std::getline(words >> std::ws, rest);
  std::optional<std::vector<std::string>> split = driver::SplitScriptWords(rest);
  if (!split) {
    problem = "unterminated quote in " + engine::Quoted(rest);
    return false;
  }
  if (split->empty()) return false;
  step.uiName = split->front();
  std::optional<std::vector<std::string>> path = driver::ParseObjectPath(step.uiName, problem);
  if (!path) return false;
  step.uiPath = std::move(*path);
  return true;
}

// Reads a pointer script; on a bad line returns false with the reason in *problem.
bool ReadPointerScript(const std::string& path, std::vector<PointerStep>& steps,
                       std::string* problem) {
  std::ifstream in(path);
  if (!in) {
    *problem = "--input: cannot open the input script " + engine::Quoted(path);
    return false;
  }
  // Each problem names the line, as an editor counts it, after the file's (escaped) name.
  const std::string shownPath = engine::EchoedText(path);
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    std::istringstream words(text);
    PointerStep step;
    step.line = number;
    std::string action, where;
    if (!(words >> step.frame) || step.frame < 0) {
      if (text.find_first_not_of(" \t") == std::string::npos || text.front() == '#') continue;
      *problem = shownPath + ":" + std::to_string(number) + ": a step starts with its frame number";
      return false;
    }
    words >> action;
    if (action == "expose" || action == "back") {
      step.window = action == "back" ? PointerStep::Window::Back : PointerStep::Window::Expose;
      steps.push_back(step);
      continue;
    }
    if (action == "resize") {
      step.window = PointerStep::Window::Resize;
      if (!(words >> step.width >> step.height) || step.width <= 0 || step.height <= 0 ||
          step.width > kMostWindowSide || step.height > kMostWindowSide) {
        *problem = shownPath + ":" + std::to_string(number) +
                   ": resize takes a width and a height from 1 to " +
                   std::to_string(kMostWindowSide);
        return false;
      }
      steps.push_back(step);
      continue;
    }
    words >> where;
    using Kind = engine::GameWindow::SyntheticPointer;
    if (action == "down")
      step.kind = Kind::Down;
    else if (action == "move")
      step.kind = Kind::Move;
    else if (action == "up")
      step.kind = Kind::Up;
    else {
      *problem = shownPath + ":" + std::to_string(number) +
                 ": the action is down, move, up, back, expose or resize";
      return false;
    }
    std::string nameProblem;
    bool ok = where == "ui"
                  ? ReadUiName(words, step, nameProblem)
                  : where == "world" && static_cast<bool>(words >> step.world.x >> step.world.y);
    if (!ok) {
      *problem = shownPath + ":" + std::to_string(number) + ": " +
                 (nameProblem.empty() ? "the target is `ui NAME` or `world X Y`" : nameProblem);
      return false;
    }
    steps.push_back(step);
  }
  return true;
}

// Where a step points, in engine screen pixels, as the current frame lays things out; nothing,
// with the reason in `problem`, when it points at nothing.
std::optional<engine::Vector2> StepTarget(const PointerStep& step, std::string& problem) {
  if (!step.uiName.empty()) {
    engine::GameObject* object = driver::FindObjectByPath(step.uiPath);
    if (!object) {
      problem = "no active object named " + engine::Quoted(step.uiName);
      return std::nullopt;
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform());
    if (!rect) {
      problem = engine::Quoted(step.uiName) + " is not a UI element";
      return std::nullopt;
    }
    return rect->screenRect().center();
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    problem = "no main camera to point at a world point through";
    return std::nullopt;
  }
  return camera->WorldToScreenPoint(engine::Vector3(step.world)).xy();
}

std::string SceneNames(const engine::Engine& engine) {
  std::string names;
  for (int i = 0; i < engine.sceneCount(); ++i) names += (i ? ", " : "") + engine.SceneNameAt(i);
  return names;
}

// The constructor takes a negative index to mean there is no such scene, so with no scenes at all
// even an empty name must give -1 and not 0.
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
  if (arg != "--scene" && arg != "--frames" && arg != "--screenshot" && arg != "--input" &&
      arg != "--level" && arg != "--level-code") {
    return false;
  }
  if (i + 1 >= argc) {
    options.problem = arg + " needs a value";
    return true;
  }
  std::string value = argv[++i];
  // An empty value would read as the option left out, and the game would start as if it were.
  if (value.empty()) {
    options.problem = arg + " needs a value, not an empty one";
    return true;
  }
  if (arg == "--scene") {
    options.scene = value;
  } else if (arg == "--level") {
    options.levelFile = value;
  } else if (arg == "--level-code") {
    options.levelCode = value;
  } else if (arg == "--screenshot") {
    options.screenshot = value;
  } else if (arg == "--input") {
    options.input = value;
  } else if (!ParseCount(value, options.frames)) {
    options.problem = "--frames needs a whole number of frames, not " + engine::Quoted(value);
  }
  return true;
}

struct WindowedGame::Run {
  bool screenshot = false;
  int frames = -1;  // -1: until the window closes
  std::string screenshotPath;
  bool launchBrowser = false;
  bool fullscreen = false;
  bool pace = true;
  bool keepPicture = true;
  int firstScene = 0;  // its build index
  std::vector<PointerStep> steps;
  engine::Engine engine;
  std::unique_ptr<engine::GameWindow> window;  // goes before the engine it draws
  int frame = 0;                               // frames run so far
  bool over = false;
  int exitCode = 0;

  // Only marks the run as over. The engine and the window live until the WindowedGame is
  // destroyed, so its accessors still work afterwards.
  void End(int code) {
    over = true;
    exitCode = code;
  }

  // What the player's machine was spared: frames whose picture had not changed are not painted.
  void Report() const {
    engine::Debug::Log("The window ran " + std::to_string(frame) + " frames and presented " +
                       std::to_string(window->presentedFrames()) + " of them, " +
                       std::to_string(window->wholePaints()) + " painted whole");
  }

  // Puts this frame's input steps on the window's queue; false when one points at nothing.
  bool PlayInput() {
    for (const PointerStep& step : steps) {
      if (step.frame != frame) continue;
      if (step.window == PointerStep::Window::Expose) {
        window->PushExposed();
        continue;
      }
      if (step.window == PointerStep::Window::Back) {
        window->PushBack();
        continue;
      }
      if (step.window == PointerStep::Window::Resize) {
        window->Resize(step.width, step.height);
        continue;
      }
      std::string problem;
      std::optional<engine::Vector2> at = StepTarget(step, problem);
      if (!at) {
        std::cerr << "pawpath: input line " << step.line << " at frame " << frame << ": " << problem
                  << "\n";
        return false;
      }
      window->PushPointer(step.kind, *at);
    }
    return true;
  }

  // Ends the run once the frames asked for have run.
  void EndAfterTheLastFrame() {
    // Compares a count of finished frames: with frames at 3, the Steps run frames 0, 1 and 2, and
    // the run ends when the counter reaches 3.
    if (frames < 0 || frame < frames) return;
    Report();
    End(0);
  }
};

WindowedGame::WindowedGame(const WindowedOptions& options) : run_(std::make_unique<Run>()) {
  Run& run = *run_;
  run.screenshot = !options.screenshot.empty();
  run.screenshotPath = options.screenshot;
  run.frames =
      options.frames >= 0 ? options.frames : (run.screenshot ? kDefaultScreenshotFrames : -1);
  run.launchBrowser = !run.screenshot && options.input.empty();
  run.fullscreen = options.fullscreen;
  run.pace = options.pace;
  run.keepPicture = options.keepPicture;
  std::string problem = options.problem;
  if (problem.empty() && run.screenshot && run.frames < 1) {
    problem = "--screenshot needs at least one frame, not --frames 0";
  }
  if (problem.empty() && !options.input.empty()) {
    ReadPointerScript(options.input, run.steps, &problem);
  }
  if (!problem.empty()) {
    std::cerr << "pawpath: " << problem << "\n";
    run.End(2);
    return;
  }
  content::RegisterGameContent(run.engine);
  run.firstScene = SceneToOpen(run.engine, options.scene);
  if (run.firstScene < 0) {
    std::cerr << "pawpath: --scene: the game has no scene named " << engine::Quoted(options.scene)
              << "; the scenes are " << SceneNames(run.engine) << "\n";
    run.End(2);
  }
}

void WindowedGame::Open(engine::AudioDevice* audio) {
  Run& run = *run_;
  if (run.over || run.window) return;
  engine::Engine& engine = run.engine;
  engine.SetAudioDevice(audio);
  // Only a player at the window gets a browser; a screenshot or a scripted run records the
  // addresses it would open.
  engine::SetBrowserLaunches(run.launchBrowser);
  if (run.screenshot) engine::Random::InitState(kScreenshotSeed);
  engine::WindowSettings settings;
  settings.fullscreen = run.fullscreen;
  settings.contentDir = content::ContentDir();
  settings.pace = run.pace;
  settings.keepPicture = run.keepPicture;
  try {
    run.window = std::make_unique<engine::GameWindow>(engine, settings);
  } catch (const engine::EngineError& e) {
    std::cerr << "pawpath: " << e.what() << "\n";
    run.End(1);
    return;
  }
  engine.LoadSceneNow(run.firstScene);
  run.EndAfterTheLastFrame();
}

// Defined where Run is complete, because a unique_ptr cannot delete a type that is only declared.
WindowedGame::~WindowedGame() = default;

bool WindowedGame::Step() {
  Run& run = *run_;
  if (run.over || !run.window) return false;
  if (!run.PlayInput()) {
    run.End(1);
    return false;
  }
  if (!run.window->PollEvents()) {
    run.Report();
    if (run.screenshot) {
      std::cerr << "pawpath: the window was closed before the screenshot was taken\n";
    }
    run.End(run.screenshot ? 1 : 0);
    return false;
  }
  float frameTime = run.window->TakeFrameTime();
  // A screenshot run steps exactly, so the same command always draws the same picture.
  run.engine.RunFrame(run.screenshot ? kFixedFrameTime : frameTime);
  if (run.screenshot && run.frame + 1 == run.frames) {
    if (std::string error = run.window->SaveScreenshot(run.screenshotPath); !error.empty()) {
      std::cerr << "pawpath: " << error << "\n";
      run.End(1);
      return false;
    }
  }
  run.window->Present();
  ++run.frame;
  run.EndAfterTheLastFrame();
  return !run.over;
}

bool WindowedGame::running() const { return !run_->over; }
int WindowedGame::exitCode() const { return run_->exitCode; }
engine::Engine& WindowedGame::engine() { return run_->engine; }
engine::GameWindow* WindowedGame::window() { return run_->window.get(); }

int RunWindowed(const WindowedOptions& options, engine::AudioDevice* audio) {
  WindowedGame game(options);
  game.Open(audio);
  while (game.Step()) {
  }
  return game.exitCode();
}

}  // namespace app
