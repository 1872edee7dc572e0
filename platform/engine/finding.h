#pragma once
// Finding objects across the loaded scenes, and the first-instance rule of singletons.

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace engine {

// The first active object's component of type T in any loaded scene, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Scene::ForEachLoadedObject([&](GameObject& object) {
    if (!includeInactive && !object.activeInHierarchy()) return true;
    found = object.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  Scene::ForEachLoadedObject([&](GameObject& object) {
    if (includeInactive || object.activeInHierarchy()) {
      for (T* t : object.GetComponents<T>()) found.push_back(t);
    }
    return true;
  });
  return found;
}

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
