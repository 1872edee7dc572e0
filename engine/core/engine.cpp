#include <algorithm>
#include <utility>

#include "engine/core/engine_impl.h"
#include "engine/physics/physics_world.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

void LogStoppedCall(const char* what, const Component* component, const char* error) {
  std::string where = component
                          ? " (in " + std::string(what) + " of " + TypeName(typeid(*component)) +
                                " on '" + component->gameObject().name() + "')"
                          : " (in " + std::string(what) + ")";
  Debug::LogError(error + where);
}

// ---- Engine ----

Engine::Engine() : impl_(std::make_unique<Impl>(*this)) {
  if (current) throw std::logic_error("Only one Engine may exist at a time.");
  current = this;
  impl_->kept = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
}

Engine::~Engine() {
  if (impl_->active) impl_->TearDown(*impl_->active);
  impl_->TearDown(*impl_->kept);
  impl_->scheduler.Clear();
  impl_->active.reset();
  impl_->kept.reset();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("No Engine is running.");
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  impl_->scenes.push_back({std::move(name), std::move(builder)});
}

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) {
  impl_->templates.insert_or_assign(std::move(path), std::move(builder));
}

int Engine::sceneCount() const { return static_cast<int>(impl_->scenes.size()); }

int Engine::BuildIndexOf(std::string_view name) const {
  auto& scenes = impl_->scenes;
  auto it =
      std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.name == name; });
  return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

const std::string& Engine::SceneNameAt(int buildIndex) const {
  return impl_->scenes[CheckIndex(buildIndex, impl_->scenes.size())].name;
}

void Engine::LoadSceneNow(int buildIndex) { impl_->LoadNow(buildIndex); }

void Engine::PointerDown(Vector2 screen) {
  impl_->pointerEvents.push_back({PointerEvent::Kind::Down, screen});
}
void Engine::PointerMove(Vector2 screen) {
  impl_->pointerEvents.push_back({PointerEvent::Kind::Move, screen});
}
void Engine::PointerUp(Vector2 screen) {
  impl_->pointerEvents.push_back({PointerEvent::Kind::Up, screen});
}

void Engine::SetScreenSize(int width, int height) {
  impl_->screenWidth = std::max(1, width);
  impl_->screenHeight = std::max(1, height);
}

void Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  impl_->hooks[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Engine::SetAudioDevice(AudioDevice* device) { impl_->audio = device; }
AudioDevice* Engine::audioDevice() const { return impl_->audio; }

void Engine::RunFrame(float realDeltaSeconds) {
  Impl& s = *impl_;
  TimeState& t = s.time;
  ++t.frame;
  float real = std::max(0.0f, realDeltaSeconds);
  t.unscaledDeltaTime = real;
  t.unscaledTime += real;
  t.deltaTime = std::min(real, Time::kMaximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  s.ApplySceneChange();
  s.ApplyInput();
  s.RunUiInput();
  s.RunHooks(FramePhase::Input);
  s.RunFixedSteps();
  s.RunPointerOver();
  // Starts come before the UI's events, so what a click creates begins next frame: the release
  // that made the click is not also the first thing the new object hears.
  s.RunPendingStarts();
  s.RunUiEvents();
  s.RunHooks(FramePhase::UiEvents);
  s.CallEach(Hook::Update, [](Component& c) { c.Update(); });
  s.scheduler.RunDelayedCalls(t.time);
  s.scheduler.Advance(false);
  s.RunHooks(FramePhase::Tweens);
  s.CallEach(Hook::LateUpdate, [](Component& c) { c.LateUpdate(); });
  s.RunHooks(FramePhase::VirtualCamera);
  s.RunHooks(FramePhase::Render);
  s.scheduler.Advance(true);
  s.ProcessDestroyQueue();
  s.AdvanceAsyncLoads();
}

// ---- Lifecycle ----

const std::vector<Component*>& Engine::Impl::HookList(Scene& scene, Hook hook) {
  static constexpr Hook kListed[] = {Hook::Update, Hook::FixedUpdate, Hook::LateUpdate};
  if (scene.hookListsDirty_) {
    for (auto& list : scene.hookLists_) list.clear();
    for (const auto& object : scene.objects_) {
      for (const auto& c : object->components_) {
        for (size_t k = 0; k < 3; ++k) {
          if (c->overrides(kListed[k])) scene.hookLists_[k].push_back(c.get());
        }
      }
    }
    scene.hookListsDirty_ = false;
  }
  size_t k = hook == Hook::Update ? 0 : hook == Hook::FixedUpdate ? 1 : 2;
  return scene.hookLists_[k];
}

Scene& Engine::Impl::SceneForNewObjects() {
  if (!active) throw EngineError("No scene is loaded to create objects in.");
  return *active;
}

void Engine::Impl::Wake(Component& c) {
  if (c.awoken_ || c.removed_ || !c.gameObject().activeInHierarchy()) return;
  c.awoken_ = true;
  if (c.overrides(Hook::Awake)) Guarded("Awake", &c, [&] { c.Awake(); });
  if (c.enabled_ && !c.enabledCalled_ && !c.removed_ && c.gameObject().activeInHierarchy()) {
    c.enabledCalled_ = true;
    if (c.overrides(Hook::OnEnable)) Guarded("OnEnable", &c, [&] { c.OnEnable(); });
  }
  pendingStart.push_back(c.weak_from_this());
}

void Engine::Impl::EndBuild() {
  if (--buildDepth > 0) return;
  // Waking may build more (a component that copies a template while it wakes).
  while (!pendingWake.empty()) {
    auto batch = std::exchange(pendingWake, {});
    for (auto& weak : batch) {
      if (auto c = weak.lock()) Wake(*c);
    }
  }
}

void Engine::Impl::RunPendingStarts() {
  // A Start may wake more components (one that copies a template); they start in this pass too.
  while (!pendingStart.empty()) {
    auto batch = std::exchange(pendingStart, {});
    for (auto& weak : batch) {
      auto c = weak.lock();
      // A disabled component is listed again when it is enabled; an object destroyed before its
      // first frame (a second singleton) never starts.
      if (!c || c->removed_ || c->started_ || !c->enabledCalled_ ||
          c->gameObject_->pendingDestroy_) {
        continue;
      }
      c->started_ = true;
      if (c->overrides(Hook::Start)) Guarded("Start", c.get(), [&] { c->Start(); });
    }
  }
}

void Engine::Impl::EnableTree(GameObject& object) {
  if (!object.activeInHierarchy() || object.pendingDestroy_) return;
  for (size_t j = 0; j < object.components_.size(); ++j) {
    Component& c = *object.components_[j];
    if (c.removed_) continue;
    if (!c.awoken_) {
      Wake(c);
    } else if (c.enabled_ && !c.enabledCalled_) {
      c.enabledCalled_ = true;
      if (c.overrides(Hook::OnEnable)) Guarded("OnEnable", &c, [&] { c.OnEnable(); });
      if (!c.started_) pendingStart.push_back(c.weak_from_this());
    }
  }
  auto children = object.transform_->children_;
  for (Transform* child : children) EnableTree(child->gameObject());
}

void Engine::Impl::DisableTree(GameObject& object) {
  for (size_t j = 0; j < object.components_.size(); ++j) {
    Component& c = *object.components_[j];
    if (!c.enabledCalled_) continue;
    c.enabledCalled_ = false;
    if (c.overrides(Hook::OnDisable)) Guarded("OnDisable", &c, [&] { c.OnDisable(); });
  }
  scheduler.StopOwnedBy(object);
  auto children = object.transform_->children_;
  for (Transform* child : children) DisableTree(child->gameObject());
}

void Engine::Impl::DestroyComponentNow(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    if (c.overrides(Hook::OnDisable)) Guarded("OnDisable", &c, [&] { c.OnDisable(); });
  }
  if (c.awoken_ && c.overrides(Hook::OnDestroy)) Guarded("OnDestroy", &c, [&] { c.OnDestroy(); });
  scheduler.StopStartedBy(c);
}

void Engine::Impl::DestroyNow(GameObject& root) {
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    tree.push_back(&o);
    for (Transform* child : o.transform_->children_) collect(child->gameObject());
  };
  collect(root);
  for (GameObject* o : tree) {
    for (size_t j = 0; j < o->components_.size(); ++j) {
      o->components_[j]->removed_ = true;
      DestroyComponentNow(*o->components_[j]);
    }
    scheduler.StopOwnedBy(*o);
  }
  root.transform_->SetParent(nullptr, false);
  // Keep the objects alive until they are out of the scene's list.
  Scene& scene = *root.scene_;
  scene.hookListsDirty_ = true;
  std::vector<std::shared_ptr<GameObject>> keepAlive;
  std::erase_if(scene.objects_, [&](const std::shared_ptr<GameObject>& p) {
    if (std::find(tree.begin(), tree.end(), p.get()) == tree.end()) return false;
    keepAlive.push_back(p);
    return true;
  });
}

void Engine::Impl::TearDown(Scene& scene) {
  // Scene unload: every object goes, each component told once.
  auto objects = scene.objects_;
  for (auto& o : objects) o->pendingDestroy_ = true;
  for (auto& o : objects) {
    for (size_t j = 0; j < o->components_.size(); ++j) {
      o->components_[j]->removed_ = true;
      DestroyComponentNow(*o->components_[j]);
    }
    scheduler.StopOwnedBy(*o);
  }
  scene.objects_.clear();
  scene.hookListsDirty_ = true;
}

void Engine::Impl::ProcessDestroyQueue() {
  while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
    auto components = std::exchange(componentDestroyQueue, {});
    for (auto& weak : components) {
      auto c = weak.lock();
      if (!c) continue;
      DestroyComponentNow(*c);
      std::erase(c->gameObject_->components_, c);
      c->gameObject_->scene_->hookListsDirty_ = true;
    }
    auto objects = std::exchange(destroyQueue, {});
    for (auto& weak : objects) {
      if (auto o = weak.lock()) DestroyNow(*o);
    }
  }
}

// ---- Frame phases ----

void Engine::Impl::LoadNow(int buildIndex) {
  CheckIndex(buildIndex, scenes.size());
  if (active) TearDown(*active);
  active.reset();
  pointer.down = pointer.up = false;
  active = std::make_unique<Scene>(self, scenes[buildIndex].name, buildIndex);
  BeginBuild();
  Guarded("building the scene", nullptr, [&] { scenes[buildIndex].builder(); });
  EndBuild();
}

void Engine::Impl::ApplySceneChange() {
  std::optional<int> target;
  if (completedAsync) {
    target = completedAsync->buildIndex_;
  } else if (pendingLoad) {
    target = pendingLoad;
  }
  if (!target) return;
  auto finished = std::exchange(completedAsync, nullptr);
  pendingLoad.reset();
  Guarded("loading a scene", nullptr, [&] { LoadNow(*target); });
  // The first load to complete replaces the scene; loads still in flight are dropped.
  for (auto& op : asyncLoads) op->done_ = true;
  asyncLoads.clear();
  if (finished) {
    finished->progress_ = 1;
    finished->done_ = true;
  }
}

void Engine::Impl::ApplyInput() {
  pointer.down = pointer.up = false;
  for (const auto& e : std::exchange(pointerEvents, {})) {
    pointer.position = e.position;
    if (e.kind == PointerEvent::Kind::Down && !pointer.held) {
      pointer.held = true;
      pointer.down = true;
    } else if (e.kind == PointerEvent::Kind::Up && pointer.held) {
      pointer.held = false;
      pointer.up = true;
    }
  }
}

void Engine::Impl::RunFixedSteps() {
  time.fixedAccumulator += time.deltaTime;
  constexpr double step = Time::kFixedDeltaTime;
  while (time.fixedAccumulator + 1e-7 >= step) {
    time.fixedAccumulator -= step;
    time.fixedTime += step;
    RunPendingStarts();
    time.inFixedStep = true;
    CallEach(Hook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
    ForEachScene([&](Scene& scene) { scene.physics().Step(Time::kFixedDeltaTime); });
    ForEachScene([&](Scene& scene) { scene.physics().DeliverContacts(); });
    time.inFixedStep = false;
  }
}

void Engine::Impl::RunPointerOver() {
  if (ui.overUi) return;  // the UI in front takes the pointer
  Camera* camera = Camera::main();
  if (!camera || !active) return;
  Vector3 world = camera->ScreenToWorldPoint(Vector3(pointer.position));
  Collider2D* over = active->physics().OverlapPoint(world.xy(), Physics2D::kDefaultRaycastLayers);
  if (!over) return;
  GameObject& object = over->gameObject();
  for (size_t j = 0; j < object.components_.size(); ++j) {
    Component* c = object.components_[j].get();
    if (!c->overrides(Hook::OnMouseOver) || c->removed_ || !c->enabledCalled_ || !c->started_) {
      continue;
    }
    Guarded("OnMouseOver", c, [&] { c->OnMouseOver(); });
  }
}

void Engine::Impl::RunHooks(FramePhase phase) {
  for (auto& hook : hooks[static_cast<size_t>(phase)]) Guarded("an engine module", nullptr, hook);
}

void Engine::Impl::AdvanceAsyncLoads() {
  for (auto it = asyncLoads.begin(); it != asyncLoads.end();) {
    auto& op = **it;
    op.progress_ = std::min(0.9f, op.progress_ + 0.45f);
    if (--op.framesLeft_ <= 0 && !completedAsync) {
      completedAsync = *it;
      it = asyncLoads.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Facades ----

float Time::deltaTime() {
  auto& t = Engine::Current().impl().time;
  return t.inFixedStep ? kFixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().impl().time.unscaledDeltaTime; }
float Time::timeScale() { return Engine::Current().impl().time.timeScale; }
void Time::SetTimeScale(float scale) {
  Engine::Current().impl().time.timeScale = std::max(0.0f, scale);
}
float Time::time() {
  auto& t = Engine::Current().impl().time;
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
  return static_cast<float>(Engine::Current().impl().time.unscaledTime);
}
uint64_t Time::frameCount() { return Engine::Current().impl().time.frame; }

Vector3 Input::mousePosition() { return Vector3(Engine::Current().impl().pointer.position); }
bool Input::GetMouseButton(int button) {
  return button == 0 && Engine::Current().impl().pointer.held;
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && Engine::Current().impl().pointer.down;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && Engine::Current().impl().pointer.up;
}

int Screen::width() { return Engine::Current().impl().screenWidth; }
int Screen::height() { return Engine::Current().impl().screenHeight; }

namespace {
int ResolveScene(std::string_view name) {
  int index = Engine::Current().BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it is not part of the game's scenes.");
  }
  return index;
}

bool ValidIndex(int buildIndex) {
  if (buildIndex >= 0 && buildIndex < Engine::Current().sceneCount()) return true;
  Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                  " couldn't be loaded: the game has " +
                  std::to_string(Engine::Current().sceneCount()) + " scenes.");
  return false;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) {
  int index = ResolveScene(name);
  if (index >= 0) LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
  if (ValidIndex(buildIndex)) Engine::Current().impl().pendingLoad = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = ResolveScene(name);
  return index >= 0 ? LoadSceneAsync(index) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!ValidIndex(buildIndex)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  op->framesLeft_ = 2;
  Engine::Current().impl().asyncLoads.push_back(op);
  return op;
}

SceneInfo SceneManager::GetActiveScene() {
  auto& impl = Engine::Current().impl();
  if (!impl.active) return {};
  return {impl.active->name(), impl.active->buildIndex()};
}

int SceneManager::sceneCountInBuildSettings() { return Engine::Current().sceneCount(); }

bool Resources::Has(std::string_view path) {
  auto& templates = Engine::Current().impl().templates;
  return templates.find(path) != templates.end();
}

GameObject& Resources::Instantiate(std::string_view path) {
  auto& impl = Engine::Current().impl();
  auto it = impl.templates.find(path);
  if (it == impl.templates.end()) {
    throw EngineError("No object template is registered under the path '" + std::string(path) +
                      "'.");
  }
  impl.BeginBuild();
  GameObject* root = nullptr;
  try {
    root = &it->second();
  } catch (...) {
    impl.EndBuild();
    throw;
  }
  impl.EndBuild();
  return *root;
}

GameObject& Resources::Instantiate(std::string_view path, Vector3 position) {
  auto& impl = Engine::Current().impl();
  // Placed before it wakes, so its components see where they are.
  impl.BeginBuild();
  GameObject* root = nullptr;
  try {
    root = &Instantiate(path);
    root->transform().SetPosition(position);
  } catch (...) {
    impl.EndBuild();
    throw;
  }
  impl.EndBuild();
  return *root;
}

}  // namespace engine
