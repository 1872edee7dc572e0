#pragma once
// The engine itself: scenes, templates and looks registered by content, and the frame loop.
// The app and the tests own an Engine; game code reaches it only through the static facades
// (Time, SceneManager, Input, Physics2D, Resources, …).
//
// Frame order:
//   pending scene change → input → fixed steps (FixedUpdate, physics step, contact and trigger
//   calls; 0.02 s of game time each, none at time scale 0, at most Time::kMaximumFixedSteps a
//   frame) → pointer-over-collider calls → UI events → Update → timed sequences and delayed
//   calls → tweens → LateUpdate → virtual camera → render → end-of-frame waits → deferred
//   destruction → asynchronous loads advance.
//
// Each part of the engine (time, input, scenes, objects, physics, UI events, …) is a module with
// its own state that joins the frame through hooks on these phases; the engine only orders them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/painter.h"
#include "platform/engine/resources.h"

namespace engine {

class GameObject;
class AudioDevice;
class ModuleRegistry;
class FrameLoop;
class PlatformServices;

// The phases an engine module outside the core can join.
enum class FramePhase { Input, UiEvents, Tweens, VirtualCamera, Render };

class Engine {
 public:
  // A scene builder creates the scene's objects with GameObject::Create; the engine wakes them
  // all once the builder returns.
  using SceneBuilder = std::function<void()>;
  // A template builder creates one object tree and returns its root.
  using TemplateBuilder = std::function<GameObject&()>;

  // Runs with the platform's services of this thread (platform/services.h), or with services of
  // its own, made for its life, when the thread has none.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine running on this thread: one at a time on a thread, each with all of its own state,
  // so an engine made after another (or beside it, on another thread) starts clean.
  static Engine& Current();
  static Engine* TryCurrent();

  void RegisterScene(std::string name, SceneBuilder builder);
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  // Sprites and images that name this look are drawn by it (platform/engine/painter.h).
  void RegisterLook(std::string name, Look look);
  int sceneCount() const;
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown
  const std::string& SceneNameAt(int buildIndex) const;

  // Loads a scene at once (not at the next frame): the start of a run, or a test's set-up.
  // Asked for while a frame runs, it waits for the next frame's start like any other load, so no
  // scene is torn down under a running call.
  void LoadSceneNow(int buildIndex);
  // Runs one frame that lasted the given real seconds.
  void RunFrame(float realDeltaSeconds);

  // Pointer events from the window or a driver, in screen pixels; applied at the next frame's
  // input phase.
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  void SetScreenSize(int width, int height);
  // The back button (a phone's back key, Escape on the desktop); heard at the next frame's input
  // phase through Input::GetBackButtonDown.
  void BackPressed();

  // Whether each frame asks what lies under the pointer, for OnMouseOver (on by default). A run
  // that no pointer takes part in, as the level checker's direct runs, turns it off: it would ask
  // the physics the same question every frame for nothing.
  void SetPointerOverEnabled(bool enabled);

  // The game asked to end (Application::Quit). The window closes; the headless driver stops.
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // What runs beside the engine's own modules (the window) hooks into the frame.
  void AddFrameHook(FramePhase phase, std::function<void()> hook);

  // Where sound players send their sounds. The engine does not own the device.
  void SetAudioDevice(AudioDevice* device);
  AudioDevice* audioDevice() const { return audio_; }

  // The engine's modules and its frame, for the engine's own files (engine/core/module.h).
  ModuleRegistry& modules() const { return *modules_; }
  FrameLoop& frame() const { return *frame_; }

 private:
  // Made only when the thread has no services; before the modules, so they outlive every
  // module's shutdown (a last save, a log line).
  std::unique_ptr<PlatformServices> ownServices_;
  std::unique_ptr<FrameLoop> frame_;
  std::unique_ptr<ModuleRegistry> modules_;
  AudioDevice* audio_ = nullptr;
  bool quitRequested_ = false;
};

}  // namespace engine
