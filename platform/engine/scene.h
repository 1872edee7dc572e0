#pragma once
// Scenes: every screen is one. Scenes are registered in build order by content code; loading one
// replaces the active scene (objects kept by DontDestroyOnLoad survive in a scene of their own).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/runtime.h"

namespace engine {

class GameObject;
class PhysicsWorld;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // The scene's own physics world: one per scene.
  PhysicsWorld& physics() const { return *physics_; }
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // Calls fn(object) for every live object of every loaded scene (kept objects first) until fn
  // returns false.
  static void ForEachLoadedObject(const std::function<bool(GameObject&)>& fn);

 private:
  // The objects module keeps the list of a scene's objects.
  friend class GameObject;
  friend class Lifecycle;
  friend void DontDestroyOnLoad(GameObject&);

  void AddObject(std::shared_ptr<GameObject> object);
  // Takes the object out of the list; the returned pointer keeps it alive a little longer.
  std::shared_ptr<GameObject> RemoveObject(const GameObject& object);
  void RemoveAllObjects();
  // Components came or went: the per-frame call lists are rebuilt before their next use.
  void ComponentsChanged() { hookListsDirty_ = true; }
  // The components that override Update, FixedUpdate or LateUpdate, in object order.
  const std::vector<Component*>& ComponentsOverriding(Hook hook);

  std::string name_;
  int buildIndex_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  // Cached so the per-frame calls need not walk every object.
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
  friend class ScenesModule;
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
