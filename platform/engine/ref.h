#pragma once
// Weak handles between scene objects. A Ref reads as empty once its target has been destroyed;
// reaching through an empty Ref throws MissingReferenceError, which the frame loop logs.

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/errors.h"

namespace engine {

std::string TypeName(const std::type_info& type);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a Ref is assigned nullptr like a pointer
  explicit Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : target_(other.weak()) {}  // NOLINT: upcast, like a pointer

  // The target, or nullptr once it is gone. Valid until the end of the current frame at least,
  // because destruction is deferred to the end of the frame.
  T* get() const { return target_.lock().get(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) {
      throw MissingReferenceError("MissingReferenceError: a reference to " + TypeName(typeid(T)) +
                                  " is empty (never set, or its object was destroyed).");
    }
    return *target;
  }
  explicit operator bool() const { return !target_.expired(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { target_.reset(); }
  const std::weak_ptr<T>& weak() const { return target_; }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace engine
