#pragma once
// Scene objects and components: the model the game is written in.
//
// Lifecycle, in the order the engine calls it (a component is called only for the calls its
// class overrides; overrides must be public):
//   Awake        once, when the component first exists on an active object (after the whole scene
//                or template copy it belongs to has been built, so scene fields are set);
//   OnEnable     after Awake, and whenever the component or its object becomes active again;
//   Start        once, before its first FixedUpdate or Update;
//   FixedUpdate  every physics step (0.02 s of game time), before the physics world steps;
//   OnTriggerEnter2D / OnCollisionEnter2D   after the step that began the contact;
//   OnMouseOver  every frame the pointer is over one of the object's colliders;
//   Update, LateUpdate   every frame;
//   OnDisable    when the component or its object stops being active, and before OnDestroy;
//   OnDestroy    at the end of the frame in which it was destroyed, or when its scene unloads.
// Destroy() is deferred to the end of the frame; until then the object is skipped by every call
// and every search, and handles to it still resolve.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/runtime.h"
#include "platform/engine/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

enum class Hook : uint32_t {
  Awake = 1u << 0,
  OnEnable = 1u << 1,
  Start = 1u << 2,
  Update = 1u << 3,
  FixedUpdate = 1u << 4,
  LateUpdate = 1u << 5,
  OnTriggerEnter2D = 1u << 6,
  OnCollisionEnter2D = 1u << 7,
  OnMouseOver = 1u << 8,
  OnDisable = 1u << 9,
  OnDestroy = 1u << 10,
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // A weak handle to this component, typed as the caller asks.
  template <class T = Component>
  Ref<T> ref() {
    std::shared_ptr<Component> self = shared_from_this();
    return Ref<T>(std::weak_ptr<T>(std::shared_ptr<T>(self, static_cast<T*>(this))));
  }

  // Starts a timed sequence owned by this component's object: its body runs at once up to its
  // first wait; it ends when the object is destroyed or deactivated.
  SequenceHandle StartCoroutine(Sequence sequence);
  void StopAllCoroutines();
  // Calls fn after the given seconds of game time, unless this component is destroyed first.
  void Invoke(std::function<void()> fn, float seconds);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnMouseOver() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool overrides(Hook hook) const { return (hooks_ & static_cast<uint32_t>(hook)) != 0; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend struct Engine::Impl;
  friend void Destroy(Component&);

  GameObject* gameObject_ = nullptr;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable was called and OnDisable not yet
  bool removed_ = false;        // destroyed, waiting for the end of the frame
};

// The set of lifecycle calls that T overrides. A call that nothing below Component declares
// still has Component's member-pointer type, so the comparison sees through inheritance.
template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t mask = 0;
  auto add = [&mask](bool overridden, Hook hook) {
    if (overridden) mask |= static_cast<uint32_t>(hook);
  };
  add(!std::is_same_v<decltype(&T::Awake), void (Component::*)()>, Hook::Awake);
  add(!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>, Hook::OnEnable);
  add(!std::is_same_v<decltype(&T::Start), void (Component::*)()>, Hook::Start);
  add(!std::is_same_v<decltype(&T::Update), void (Component::*)()>, Hook::Update);
  add(!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>, Hook::FixedUpdate);
  add(!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>, Hook::LateUpdate);
  add(!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>,
      Hook::OnTriggerEnter2D);
  add(!std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const Collision2D&)>,
      Hook::OnCollisionEnter2D);
  add(!std::is_same_v<decltype(&T::OnMouseOver), void (Component::*)()>, Hook::OnMouseOver);
  add(!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>, Hook::OnDisable);
  add(!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>, Hook::OnDestroy);
  return mask;
}

enum class Space { Self, World };

// Position, rotation (Euler angles in degrees, applied Z, X, Y) and scale, with a parent.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  // World Euler angles. Setting them stores the given values exactly (no wrapping).
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 e);
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  Transform* Find(std::string_view name) const;  // a direct child by name
  Transform& root();

  // Bumped on every change of this transform or of any ancestor: physics uses it to notice
  // moves made by code.
  uint64_t version() const;
  // Bumped on every change of any transform: nothing moved while it stays the same.
  static uint64_t anyChange() { return anyChange_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend struct Engine::Impl;
  void Touch() {
    ++ownVersion_;
    ++anyChange_;
  }
  static inline uint64_t anyChange_ = 0;

  Vector3 localPosition_;
  Vector3 localEuler_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t ownVersion_ = 0;
};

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
    for (Transform* child : ChildrenOf(*this)) {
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
  friend class Scene;
  friend class Engine;
  friend struct Engine::Impl;
  friend class Component;
  friend void Destroy(GameObject&);
  friend void DontDestroyOnLoad(GameObject&);
  GameObject(std::string name, Scene& scene, std::shared_ptr<Transform> transform);
  static GameObject& CreateWithTransform(std::string name, std::shared_ptr<Transform> transform);
  void Attach(std::shared_ptr<Component> component);
  static const std::vector<Transform*>& ChildrenOf(const GameObject& object);
  static const GameObject* ParentObject(const GameObject& object);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (Transform* child : ChildrenOf(*this)) {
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

// The first active object's component of type T in any loaded scene, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// The first instance to wake keeps the static handle; a later one destroys its own object.
// Returns whether self is (now) the instance.
template <class T>
bool ClaimFirstInstance(Ref<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    Destroy(self.gameObject());
    return false;
  }
  instance = self.template ref<T>();
  return true;
}

}  // namespace engine

#include "platform/engine/scene.h"

namespace engine {

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  Scene::ForEachLoadedObject([&](GameObject& object) {
    if (!includeInactive && !object.activeInHierarchy()) return true;
    found = object.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  Scene::ForEachLoadedObject([&](GameObject& object) {
    if (includeInactive || object.activeInHierarchy()) {
      for (T* t : object.GetComponents<T>()) found.push_back(t);
    }
    return true;
  });
  return found;
}

}  // namespace engine
