#pragma once
// The engine itself: scenes and templates registered by content, and the frame loop.
// The app and the tests own one Engine; game code reaches it only through the static facades
// (Time, SceneManager, Input, Physics2D, Resources, …).
//
// Frame order:
//   pending scene change → input → fixed steps (FixedUpdate, physics step, contact and trigger
//   calls; 0.02 s of game time each, none at time scale 0) → pointer-over-collider calls →
//   UI events → Update → timed sequences and delayed calls → tweens → LateUpdate →
//   virtual camera → render → end-of-frame waits → deferred destruction →
//   asynchronous loads advance.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

class GameObject;
class Scene;
class AudioDevice;

enum class FramePhase { Input, UiEvents, Tweens, VirtualCamera, Render };

class Engine {
 public:
  // A scene builder creates the scene's objects with GameObject::Create; the engine wakes them
  // all once the builder returns.
  using SceneBuilder = std::function<void()>;
  // A template builder creates one object tree and returns its root.
  using TemplateBuilder = std::function<GameObject&()>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running. One engine exists at a time.
  static Engine& Current();
  static Engine* TryCurrent();

  void RegisterScene(std::string name, SceneBuilder builder);
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  int sceneCount() const;
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown
  const std::string& SceneNameAt(int buildIndex) const;

  // Loads a scene at once (not at the next frame): the start of a run, or a test's set-up.
  void LoadSceneNow(int buildIndex);
  // Runs one frame that lasted the given real seconds.
  void RunFrame(float realDeltaSeconds);

  // Pointer events from the window or a driver, in screen pixels; applied at the next frame's
  // input phase.
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  void SetScreenSize(int width, int height);

  // Engine modules (UI events, tweens, the virtual camera, the renderer) hook into the frame.
  void AddFrameHook(FramePhase phase, std::function<void()> hook);

  // Where sound players send their sounds. The engine does not own the device.
  void SetAudioDevice(AudioDevice* device);
  AudioDevice* audioDevice() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Creates copies of registered object templates.
class Resources {
 public:
  static bool Has(std::string_view path);
  // Throws EngineError for a path that no template is registered under.
  static GameObject& Instantiate(std::string_view path);
  static GameObject& Instantiate(std::string_view path, Vector3 position);
};

}  // namespace engine
