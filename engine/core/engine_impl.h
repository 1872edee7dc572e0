#pragma once
// The engine's state, shared by the files of engine/ and nobody else.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scheduler.h"
#include "platform/engine/object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene.h"

namespace engine {

struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double fixedAccumulator = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  uint64_t frame = 0;
  bool inFixedStep = false;
};

struct PointerState {
  Vector2 position;
  bool held = false;
  bool down = false;  // this frame
  bool up = false;    // this frame
};

struct PointerEvent {
  enum class Kind { Down, Move, Up } kind;
  Vector2 position;
};

struct Engine::Impl {
  explicit Impl(Engine& engine) : self(engine) {}

  Engine& self;
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> scenes;
  std::map<std::string, TemplateBuilder, std::less<>> templates;

  std::unique_ptr<Scene> kept;    // objects marked to survive scene loads
  std::unique_ptr<Scene> active;  // the active scene
  std::optional<int> pendingLoad;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
  std::shared_ptr<AsyncOperation> completedAsync;  // applied at the start of the next frame

  // While content builds a scene or a template copy, new components wait to be woken together.
  int buildDepth = 0;
  std::vector<std::weak_ptr<Component>> pendingWake;
  std::vector<std::weak_ptr<Component>> pendingStart;

  std::vector<std::weak_ptr<GameObject>> destroyQueue;
  std::vector<std::weak_ptr<Component>> componentDestroyQueue;

  TimeState time;
  PointerState pointer;
  std::vector<PointerEvent> pointerEvents;
  int screenWidth = 1080;
  int screenHeight = 1920;

  // The UI's hold on the pointer.
  struct UiPointer {
    std::weak_ptr<Component> pressedButton;
    bool overUi = false;
    bool pressStartedOnUi = false;
  } ui;

  Scheduler scheduler;
  std::array<std::vector<std::function<void()>>, 5> hooks;
  AudioDevice* audio = nullptr;

  // Lifecycle plumbing.
  void Wake(Component& component);
  void WakePending();
  void BeginBuild() { ++buildDepth; }
  void EndBuild();
  void RunPendingStarts();
  template <class Call>
  void CallEach(Hook hook, Call&& call);
  // The scene's components that override one of the per-frame calls.
  static const std::vector<Component*>& HookList(Scene& scene, Hook hook);
  void EnableTree(GameObject& object);
  void DisableTree(GameObject& object);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void TearDown(Scene& scene);

  // Frame phases.
  void ApplySceneChange();
  void ApplyInput();
  void RunFixedSteps();
  void RunPointerOver();
  void RunUiInput();
  void RunUiEvents();
  void RunHooks(FramePhase phase);
  void ProcessDestroyQueue();
  void AdvanceAsyncLoads();
  void LoadNow(int buildIndex);

  Scene& SceneForNewObjects();
  template <class Fn>
  void ForEachScene(Fn&& fn) {
    if (kept) fn(*kept);
    if (active) fn(*active);
  }
};

template <class Call>
void Engine::Impl::CallEach(Hook hook, Call&& call) {
  const char* name = hook == Hook::Update       ? "Update"
                     : hook == Hook::LateUpdate ? "LateUpdate"
                                                : "FixedUpdate";
  ForEachScene([&](Scene& scene) {
    // Components added by these calls join the list afterwards; none are freed before the
    // frame's end, so the pointers stay good.
    const std::vector<Component*>& list = HookList(scene, hook);
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (c->removed_ || !c->enabledCalled_ || !c->started_ || c->gameObject_->pendingDestroy_) {
        continue;
      }
      Guarded(name, c, [&] { call(*c); });
    }
  });
}

// Logs what stopped a call at the frame loop's boundary, naming the call and its component.
void LogStoppedCall(const char* what, const Component* component, const char* error);

// Calls fn, logging an engine error (or any other exception) as one line instead of letting it
// take the frame down. Returns whether fn completed. A template, so hot per-step calls pay for
// no std::function.
template <class Fn>
bool Guarded(const char* what, const Component* component, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    LogStoppedCall(what, component, e.what());
  } catch (...) {
    LogStoppedCall(what, component, "unknown error");
  }
  return false;
}

}  // namespace engine
