#pragma once
// Scenes: every screen is one. Scenes are registered in build order by content code; loading one
// replaces the active scene (objects kept by DontDestroyOnLoad survive in a scene of their own).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/runtime.h"

namespace engine {

class GameObject;
class Component;
class PhysicsWorld;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }
  PhysicsWorld& physics() const { return *physics_; }
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // Calls fn(object) for every live object of every loaded scene (kept objects first) until fn
  // returns false.
  static void ForEachLoadedObject(const std::function<bool(GameObject&)>& fn);

 private:
  friend class GameObject;
  friend class Engine;
  friend struct Engine::Impl;
  friend void DontDestroyOnLoad(GameObject&);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  // The components that override Update, FixedUpdate and LateUpdate, in object order, so the
  // per-frame calls need not walk every object. Rebuilt after components come or go.
  std::array<std::vector<Component*>, 3> hookLists_;
  bool hookListsDirty_ = true;
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// An asynchronous scene load: done once the new scene has replaced the old one.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }

 private:
  friend class Engine;
  friend struct Engine::Impl;
  friend class SceneManager;
  int buildIndex_ = -1;
  int framesLeft_ = 0;
  bool done_ = false;
  float progress_ = 0;
};

class SceneManager {
 public:
  // A plain load: the scene is replaced at the start of the next frame.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  // Returns nullptr, with an error in the log, for a scene that is not part of the game.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static SceneInfo GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace engine
