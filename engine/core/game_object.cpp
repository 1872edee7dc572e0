/*
 * Creates game objects, attaches their components, finds them by name or tag, and carries changes
 * of activity, destruction and scene through their trees. The scene owns the objects and each
 * object owns its components, while the parent links run through the transforms. State flags
 * change here at once, but the calls to components are left to Lifecycle, which is told only after
 * the links and flags it reads are in place.
 */
#include "platform/engine/game_object.h"

#include <functional>

#include "engine/core/lifecycle.h"
#include "engine/core/scenes.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene, std::shared_ptr<Transform> transform)
    : name_(std::move(name)), scene_(&scene), transform_(transform.get()) {
  // The transform does not pass through Attach, so its back link is set here, and awoken_ is set
  // by hand so that Lifecycle::Wake leaves it alone.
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
  Scene& scene = ModuleOf<ScenesModule>().SceneForNewObjects();
  std::shared_ptr<GameObject> object(new GameObject(std::move(name), scene, std::move(transform)));
  GameObject& created = *object;
  scene.AddObject(std::move(object));
  return created;
}

// The order matters: Added may run Awake and OnEnable right away, and these need the link to the
// object, a component that is already owned, and a scene that knows its component lists changed.
void GameObject::Attach(std::shared_ptr<Component> component) {
  component->gameObject_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  scene_->ComponentsChanged();
  ModuleOf<Lifecycle>().Added(added);
}

// One inactive ancestor is enough: an object whose own flag is true still counts as inactive under
// a parent that is switched off.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = ParentObject(*o)) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Compared before and after the flag changes, because under an inactive parent the flag alone
  // changes and no component is told.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  bool nowActive = activeInHierarchy();
  Lifecycle& lifecycle = ModuleOf<Lifecycle>();
  if (wasActive && !nowActive) lifecycle.DisableTree(*this);
  // Inside a build, the build's end wakes what is active then.
  if (!wasActive && nowActive && !lifecycle.building()) lifecycle.EnableTree(*this);
}

const GameObject* GameObject::ParentObject(const GameObject& object) {
  Transform* parent = object.transform_->parent();
  return parent ? &parent->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  // Returning false ends the walk, so the first active match wins; with no match the result stays
  // null.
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
// Visits the parent before its children. The mark must not change the child list, which is read by
// index as the walk goes on.
void MarkTree(GameObject& object, const std::function<void(GameObject&)>& mark) {
  mark(object);
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) MarkTree(t.GetChild(i).gameObject(), mark);
}
}  // namespace

void Destroy(GameObject& object) {
  if (object.destroyed()) return;
  ModuleOf<Lifecycle>().QueueDestroy(object);
  // The whole tree is marked at once, so its components get no more per-frame calls, but only the
  // top object is queued: DestroyNow collects the descendants itself.
  MarkTree(object, [](GameObject& o) { o.pendingDestroy_ = true; });
}

void Destroy(Component& component) {
  if (component.removed_) return;
  // The object keeps a plain pointer to its transform and uses it for every parent and child
  // lookup, so the transform cannot go alone.
  if (&component == &component.gameObject().transform()) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its object instead.");
    return;
  }
  ModuleOf<Lifecycle>().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
  Lifecycle& lifecycle = ModuleOf<Lifecycle>();
  Scene& kept = ModuleOf<ScenesModule>().kept();
  // The whole tree moves, even when a child was passed in, so parent and children never end up in
  // different scenes.
  GameObject& root = object.transform().root().gameObject();
  Scene& from = root.scene();
  if (&from == &kept) return;
  // Components that live in a physics world leave the old scene's world and join the kept
  // scene's: disable, move, enable again.
  bool active = root.activeInHierarchy();
  if (active) lifecycle.DisableTree(root);
  MarkTree(root, [&](GameObject& o) {
    // The returned pointer keeps the object alive between the two scenes' lists.
    std::shared_ptr<GameObject> moved = from.RemoveObject(o);
    if (!moved) return;
    kept.AddObject(std::move(moved));
    o.scene_ = &kept;
  });
  if (active) lifecycle.EnableTree(root);
}

}  // namespace engine
