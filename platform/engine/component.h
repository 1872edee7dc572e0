#pragma once
// Components: what an object does. A component subclass overrides only the lifecycle calls it
// uses.
//
// Lifecycle, in the order the engine calls it (a component is called only for the calls its
// class overrides; overrides must be public):
//   Awake        once, when the component first exists on an active object (after the whole scene
//                or template copy it belongs to has been built, so scene fields are set);
//   OnEnable     after Awake, and whenever the component or its object becomes active again;
//   Start        once, before its first FixedUpdate or Update;
//   FixedUpdate  every physics step (0.02 s of game time), before the physics world steps;
//   OnTriggerEnter2D / OnCollisionEnter2D   after the step that began the contact;
//   OnMouseOver  every frame the pointer is over the object drawn on top among those whose
//                colliders are under it;
//   Update, LateUpdate   every frame;
//   OnDisable    when the component or its object stops being active, and before OnDestroy;
//   OnDestroy    at the end of the frame in which it was destroyed, or when its scene unloads.
// Destroy() is deferred to the end of the frame; until then the object is skipped by every call
// and every search, and handles to it still resolve.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"

namespace engine {

class GameObject;
class Transform;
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
  friend class Lifecycle;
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

}  // namespace engine
