/*
 * Keeps the active scene and the kept one, and swaps the active scene at a fixed point of the
 * frame. SceneManager checks a request and records it in the module; ApplySceneChange, hooked on
 * the SceneChange phase, later carries it out through LoadNow. AdvanceAsyncLoads counts
 * asynchronous loads down and passes one at a time on in completedAsync_. Scene itself holds its
 * objects and caches which components override the per-frame hooks.
 */
#include "engine/core/scenes.h"

#include <algorithm>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/core/guarded.h"
#include "engine/core/input.h"
#include "engine/core/lifecycle.h"
#include "engine/physics/physics_world.h"
#include "platform/engine/errors.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {

// ---- Scene ----

// Objects made by the scene's physics world live and die with the scene.
Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() = default;

void Scene::AddObject(std::shared_ptr<GameObject> object) {
  objects_.push_back(std::move(object));
  hookListsDirty_ = true;
}

// Hands the scene's share of ownership to the caller, so dropping the returned pointer may destroy
// the object. Returns null when the object is not in this scene.
std::shared_ptr<GameObject> Scene::RemoveObject(const GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const auto& p) { return p.get() == &object; });
  if (it == objects_.end()) return nullptr;
  std::shared_ptr<GameObject> removed = std::move(*it);
  objects_.erase(it);
  hookListsDirty_ = true;
  return removed;
}

void Scene::RemoveAllObjects() {
  objects_.clear();
  hookListsDirty_ = true;
}

// Changes to the object list only set hookListsDirty_; the lists are rebuilt on the next call, in
// object order and then component order. They hold raw pointers, so whoever removes an object or
// component must set the flag. Ask only for the three hooks in kListed, whose order must match the
// index chosen at the end.
const std::vector<Component*>& Scene::ComponentsOverriding(Hook hook) {
  static constexpr Hook kListed[] = {Hook::Update, Hook::FixedUpdate, Hook::LateUpdate};
  if (hookListsDirty_) {
    for (auto& list : hookLists_) list.clear();
    for (const auto& object : objects_) {
      for (const auto& c : object->components()) {
        for (size_t k = 0; k < 3; ++k) {
          if (c->overrides(kListed[k])) hookLists_[k].push_back(c.get());
        }
      }
    }
    hookListsDirty_ = false;
  }
  size_t k = hook == Hook::Update ? 0 : hook == Hook::FixedUpdate ? 1 : 2;
  return hookLists_[k];
}

void Scene::ForEachLoadedObject(const std::function<bool(GameObject&)>& fn) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  ScenesModule* scenes = engine->modules().Find<ScenesModule>();
  if (!scenes) return;
  bool go = true;
  scenes->ForEachScene([&](Scene& scene) {
    // Index loop: fn may create objects, which are appended and visited too.
    for (size_t i = 0; go && i < scene.objects_.size(); ++i) {
      GameObject& o = *scene.objects_[i];
      if (!o.destroyed()) go = fn(o);
    }
  });
}

// ---- The module ----

ScenesModule::ScenesModule(FrameLoop& frame)
    : kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  frame.Add(Phase::SceneChange, [this] { ApplySceneChange(); });
  frame.Add(Phase::AsyncLoads, [this] { AdvanceAsyncLoads(); });
}

void ScenesModule::Shutdown() {
  Lifecycle& lifecycle = ModuleOf<Lifecycle>();
  if (active_) lifecycle.TearDown(*active_);
  lifecycle.TearDown(*kept_);
  active_.reset();
}

void ScenesModule::Register(std::string name, Engine::SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
}

// The index is the place in registration order; with duplicate names the first one is found, and
// -1 means none.
int ScenesModule::BuildIndexOf(std::string_view name) const {
  auto it =
      std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.name == name; });
  return it == scenes_.end() ? -1 : static_cast<int>(it - scenes_.begin());
}

const std::string& ScenesModule::NameAt(int buildIndex) const {
  return scenes_[CheckIndex(buildIndex, scenes_.size())].name;
}

Scene& ScenesModule::SceneForNewObjects() const {
  if (!active_) throw EngineError("No scene is loaded to create objects in.");
  return *active_;
}

// The order matters: the index is checked before anything is torn down, active_ stays set during
// TearDown, and the new scene is in place before its builder runs, because SceneForNewObjects
// hands out active_.
void ScenesModule::LoadNow(int buildIndex) {
  CheckIndex(buildIndex, scenes_.size());
  Lifecycle& lifecycle = ModuleOf<Lifecycle>();
  if (active_) lifecycle.TearDown(*active_);
  active_.reset();
  ModuleOf<InputModule>().ForgetFrameEdges();
  active_ = std::make_unique<Scene>(scenes_[buildIndex].name, buildIndex);
  lifecycle.BeginBuild();
  Guarded("building the scene", nullptr, [&] { scenes_[buildIndex].builder(); });
  lifecycle.EndBuild();
}

std::shared_ptr<AsyncOperation> ScenesModule::RequestAsyncLoad(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  // Two AdvanceAsyncLoads passes each add 0.45 to the progress; the second also moves the load to
  // completedAsync_ if that is free, and the next ApplySceneChange then loads the scene.
  op->framesLeft_ = 2;
  asyncLoads_.push_back(op);
  return op;
}

void ScenesModule::ApplySceneChange() {
  std::optional<int> target;
  // A finished asynchronous load wins over a plain request, which is dropped below.
  if (completedAsync_) {
    target = completedAsync_->buildIndex_;
  } else if (pendingLoad_) {
    target = pendingLoad_;
  }
  if (!target) return;
  auto finished = std::exchange(completedAsync_, nullptr);
  // Both requests are cleared before loading, so a LoadScene call made while the new scene is
  // built stays pending for the next pass.
  pendingLoad_.reset();
  Guarded("loading a scene", nullptr, [&] { LoadNow(*target); });
  // The first load to complete replaces the scene; loads still in flight are dropped.
  for (auto& op : asyncLoads_) op->done_ = true;
  asyncLoads_.clear();
  // The load that took effect goes on to progress 1; the dropped ones are just marked done, so
  // that code waiting for that does not wait forever.
  if (finished) {
    finished->progress_ = 1;
    finished->done_ = true;
  }
}

void ScenesModule::AdvanceAsyncLoads() {
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
    auto& op = **it;
    op.progress_ = std::min(0.9f, op.progress_ + 0.45f);
    // If two loads run out in the same pass, the first takes the slot and the other stays in the
    // list, to be dropped when the scene changes.
    if (--op.framesLeft_ <= 0 && !completedAsync_) {
      completedAsync_ = *it;
      it = asyncLoads_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Facade ----

namespace {
int ResolveScene(std::string_view name) {
  int index = ModuleOf<ScenesModule>().BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it is not part of the game's scenes.");
  }
  return index;
}

bool ValidIndex(int buildIndex) {
  int count = ModuleOf<ScenesModule>().count();
  if (buildIndex >= 0 && buildIndex < count) return true;
  Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                  " couldn't be loaded: the game has " + std::to_string(count) + " scenes.");
  return false;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) {
  int index = ResolveScene(name);
  if (index >= 0) LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
  // A later request overwrites one still pending, so the last LoadScene before the change wins.
  if (ValidIndex(buildIndex)) ModuleOf<ScenesModule>().RequestLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = ResolveScene(name);
  return index >= 0 ? LoadSceneAsync(index) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!ValidIndex(buildIndex)) return nullptr;
  return ModuleOf<ScenesModule>().RequestAsyncLoad(buildIndex);
}

SceneInfo SceneManager::GetActiveScene() {
  Scene* active = ModuleOf<ScenesModule>().active();
  if (!active) return {};
  return {active->name(), active->buildIndex()};
}

int SceneManager::sceneCountInBuildSettings() { return ModuleOf<ScenesModule>().count(); }

}  // namespace engine
