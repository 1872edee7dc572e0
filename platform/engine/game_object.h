#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform, children and components.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Creates an object in the scene being built, or else the active scene.
  static GameObject& Create(std::string name = "GameObject");
  // Same, with a transform of the given kind (the UI's rectangle transform).
  template <class TransformType>
  static GameObject& CreateWith(std::string name) {
    return CreateWithTransform(std::move(name), std::make_shared<TransformType>());
  }

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return pendingDestroy_; }

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this()); }

  template <class T, class... Args>
  requires std::derived_from<T, Component> T& AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    component->hooks_ = HookMaskOf<T>();
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->removed_) continue;
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (c->removed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  // Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
      if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = ParentObject(*o)) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Searches every loaded scene for an active object (not one waiting to be destroyed).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Lifecycle;
  friend void Destroy(GameObject&);
  friend void DontDestroyOnLoad(GameObject&);
  GameObject(std::string name, Scene& scene, std::shared_ptr<Transform> transform);
  static GameObject& CreateWithTransform(std::string name, std::shared_ptr<Transform> transform);
  void Attach(std::shared_ptr<Component> component);
  static const GameObject* ParentObject(const GameObject& object);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (Transform* child : transform_->children()) {
      child->gameObject().CollectInChildren(found, includeInactive);
    }
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  Scene* scene_;
  Transform* transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// A handle to a component found by a lookup, empty when the lookup found nothing.
template <class T>
Ref<T> RefOf(T* component) {
  return component ? component->template ref<T>() : Ref<T>();
}
inline Ref<GameObject> RefOf(GameObject* object) {
  return object ? object->ref() : Ref<GameObject>();
}

// Destroys the object (with its children) or the component at the end of this frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Keeps the object's root, with all its children, alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
