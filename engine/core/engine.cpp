#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/engine_modules.h"
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/module.h"
#include "engine/core/resources.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

namespace engine {

namespace {
// The engine this thread runs: the static facades reach it. An engine on another thread is
// another game (a checker's run beside the window), with nothing of this one's.
thread_local Engine* current = nullptr;

// Translates the phases open to outside hooks into the loop's own. A value with no case, such as
// one made by a cast, leaves the switch and throws, so it never picks a hook list.
Phase PhaseOf(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input:
      return Phase::Input;
    case FramePhase::UiEvents:
      return Phase::UiEvents;
    case FramePhase::Tweens:
      return Phase::Tweens;
    case FramePhase::VirtualCamera:
      return Phase::VirtualCamera;
    case FramePhase::Render:
      return Phase::Render;
  }
  throw std::invalid_argument("Unknown frame phase.");
}
}  // namespace

Engine::Engine()
    : frame_(std::make_unique<FrameLoop>()), modules_(std::make_unique<ModuleRegistry>()) {
  if (current) throw std::logic_error("Only one Engine may run on a thread at a time.");
  if (!PlatformServices::TryCurrent()) ownServices_ = std::make_unique<PlatformServices>();
  current = this;
  try {
    AddEngineModules(*modules_, *frame_);
  } catch (...) {
    // No destructor runs for an engine that failed to start; its modules made so far go now.
    modules_->Clear();
    current = nullptr;
    throw;
  }
}

Engine::~Engine() {
  // The modules go while current is still set, so code that runs during their teardown can still
  // reach the engine.
  modules_->Clear();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("No Engine is running.");
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  modules_->Get<ScenesModule>().Register(std::move(name), std::move(builder));
}

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) {
  modules_->Get<ResourcesModule>().Register(std::move(path), std::move(builder));
}

int Engine::sceneCount() const { return modules_->Get<ScenesModule>().count(); }

int Engine::BuildIndexOf(std::string_view name) const {
  return modules_->Get<ScenesModule>().BuildIndexOf(name);
}

const std::string& Engine::SceneNameAt(int buildIndex) const {
  return modules_->Get<ScenesModule>().NameAt(buildIndex);
}

void Engine::LoadSceneNow(int buildIndex) {
  ScenesModule& scenes = modules_->Get<ScenesModule>();
  // Inside a frame the load is only recorded and the caller goes on in the old scene; outside one,
  // LoadNow runs before this returns.
  if (frame_->inFrame()) {
    // Tearing the scene down here would free the object whose call asked for it.
    scenes.NameAt(buildIndex);  // an unknown index is refused now, as outside a frame
    scenes.RequestLoad(buildIndex);
    return;
  }
  scenes.LoadNow(buildIndex);
}

void Engine::RunFrame(float realDeltaSeconds) { frame_->RunFrame(realDeltaSeconds); }

// Several events may arrive between two frames. They are kept in order, so a press and its release
// within one frame both count.
void Engine::PointerDown(Vector2 screen) {
  modules_->Get<InputModule>().Queue(InputModule::EventKind::Down, screen);
}
void Engine::PointerMove(Vector2 screen) {
  modules_->Get<InputModule>().Queue(InputModule::EventKind::Move, screen);
}
void Engine::PointerUp(Vector2 screen) {
  modules_->Get<InputModule>().Queue(InputModule::EventKind::Up, screen);
}

void Engine::BackPressed() { modules_->Get<InputModule>().QueueBack(); }

void Engine::SetScreenSize(int width, int height) {
  modules_->Get<ScreenModule>().SetSize(width, height);
}

// The hook lands behind those the modules added at construction, so an Input hook already sees the
// frame's pointer state.
void Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  frame_->Add(PhaseOf(phase), std::move(hook));
}

// Stores the bare pointer without taking ownership; the device must outlive its use here.
void Engine::SetAudioDevice(AudioDevice* device) { audio_ = device; }

}  // namespace engine
