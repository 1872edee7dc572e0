/*
 * Implements objects and their components: creation, activation, lookup, destruction and the move
 * to the kept scene. An object holds its components, and its scene's list holds the object. Flags
 * change at once, while later work goes to the running engine's shared state through queues of
 * weak pointers for waking, starting and destroying. A build in progress, counted by buildDepth,
 * holds back waking.
 */
#include "platform/engine/object.h"

#include <cxxabi.h>

#include <algorithm>

#include "engine/core/engine_impl.h"
#include "platform/engine/log.h"

namespace engine {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns malloc'd memory, hence std::free; if it fails, the raw type name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Log lines name the class alone; namespaces only make them longer.
  size_t cut = name.rfind("::");
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

// ---- Component ----

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !removed_ && gameObject_->activeInHierarchy();
}

// enabled_ is the wanted state, while enabledCalled_ tells whether OnEnable has run without a
// matching OnDisable; together they keep the two calls paired. On a component that is not awake,
// is removed or sits on an inactive object, only enabled_ changes.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || removed_ || !gameObject_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    // Set before the call, so an OnEnable that disables its own component gets its OnDisable.
    enabledCalled_ = true;
    OnEnable();
    if (!started_) Engine::Current().impl().pendingStart.push_back(weak_from_this());
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
  return Engine::Current().impl().scheduler.Start(*this, std::move(sequence));
}

void Component::StopAllCoroutines() { Engine::Current().impl().scheduler.StopStartedBy(*this); }

void Component::Invoke(std::function<void()> fn, float seconds) {
  auto& impl = Engine::Current().impl();
  // The due time is absolute: at time 12.5, a delay of 2 seconds is passed on as 14.5.
  impl.scheduler.AddDelayedCall(*this, std::move(fn), impl.time.time + seconds);
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Scene& scene, std::shared_ptr<Transform> transform)
    : name_(std::move(name)), scene_(&scene), transform_(transform.get()) {
  // The transform is wired up here and not through Attach: it has no hooks to run and counts as
  // awoken from the start. transform_ stays valid because components_ holds the shared pointer.
  transform->gameObject_ = this;
  transform->hooks_ = 0;
  transform->awoken_ = true;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
  return CreateWithTransform(std::move(name), std::make_shared<Transform>());
}

GameObject& GameObject::CreateWithTransform(std::string name,
                                            std::shared_ptr<Transform> transform) {
  Scene& scene = Engine::Current().impl().SceneForNewObjects();
  std::shared_ptr<GameObject> object(new GameObject(std::move(name), scene, std::move(transform)));
  scene.objects_.push_back(object);
  return *object;
}

// Outside a build, a component on an active object is woken before this returns, and one on an
// inactive object is not woken here. During a build it is queued in pendingWake, so that it does
// not wake while the object is half built.
void GameObject::Attach(std::shared_ptr<Component> component) {
  component->gameObject_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  scene_->hookListsDirty_ = true;
  auto& impl = Engine::Current().impl();
  if (impl.buildDepth > 0) {
    impl.pendingWake.push_back(added.weak_from_this());
  } else if (activeInHierarchy()) {
    impl.Wake(added);
  }
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = ParentObject(*o)) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

// Compares the effective state before and after, since the object's own flag may not decide it:
// under an inactive parent, switching a child on changes activeSelf_ but enables nothing.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  bool nowActive = activeInHierarchy();
  auto& impl = Engine::Current().impl();
  if (wasActive && !nowActive) impl.DisableTree(*this);
  if (!wasActive && nowActive && impl.buildDepth == 0) impl.EnableTree(*this);
}

const std::vector<Transform*>& GameObject::ChildrenOf(const GameObject& object) {
  return object.transform_->children_;
}

const GameObject* GameObject::ParentObject(const GameObject& object) {
  Transform* parent = object.transform_->parent_;
  return parent ? &parent->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  Scene::ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.name_ == name) found = &o;
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Scene::ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag_ == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  Scene::ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag_ == tag) found.push_back(&o);
    return true;
  });
  return found;
}

// ---- Destruction and keeping ----

namespace {
void MarkTree(GameObject& object, const std::function<void(GameObject&)>& mark) {
  mark(object);
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) MarkTree(t.GetChild(i).gameObject(), mark);
}
}  // namespace

// Nothing is freed here: the top object alone is queued, and its whole subtree is flagged as
// pending at once.
void Destroy(GameObject& object) {
  if (object.destroyed()) return;
  auto& impl = Engine::Current().impl();
  impl.destroyQueue.push_back(object.weak_from_this());
  MarkTree(object, [](GameObject& o) { o.pendingDestroy_ = true; });
}

void Destroy(Component& component) {
  if (component.removed_) return;
  // The object keeps a raw transform_ pointer that must last as long as it does.
  if (&component == &component.gameObject().transform()) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its object instead.");
    return;
  }
  component.removed_ = true;
  Engine::Current().impl().componentDestroyQueue.push_back(component.weak_from_this());
}

void DontDestroyOnLoad(GameObject& object) {
  auto& impl = Engine::Current().impl();
  // The whole hierarchy moves, even when a child was passed in.
  GameObject& root = object.transform().root().gameObject();
  Scene& from = root.scene();
  if (&from == impl.kept.get()) return;
  // Components that live in a physics world leave the old scene's world and join the kept
  // scene's: disable, move, enable again.
  bool active = root.activeInHierarchy();
  if (active) impl.DisableTree(root);
  MarkTree(root, [&](GameObject& o) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [&](const auto& p) { return p.get() == &o; });
    if (it == from.objects_.end()) return;
    // Added to the new list before it leaves the old one, so a shared pointer holds the object
    // throughout.
    impl.kept->objects_.push_back(*it);
    from.objects_.erase(it);
    o.scene_ = impl.kept.get();
  });
  from.hookListsDirty_ = true;
  impl.kept->hookListsDirty_ = true;
  if (active) impl.EnableTree(root);
}

void Scene::ForEachLoadedObject(const std::function<bool(GameObject&)>& fn) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  bool go = true;
  engine->impl().ForEachScene([&](Scene& scene) {
    // Index loop: fn may create objects, which are appended and visited too.
    for (size_t i = 0; go && i < scene.objects_.size(); ++i) {
      // Refers to the object, not to its slot in objects_, which may move in memory when fn adds
      // objects.
      GameObject& o = *scene.objects_[i];
      if (!o.destroyed()) go = fn(o);
    }
  });
}

}  // namespace engine
