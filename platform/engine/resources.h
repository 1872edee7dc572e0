#pragma once
// Object templates, registered by content under resource paths ("Prefabs/…"), and
// the copies made from them.

#include <string_view>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

class Resources {
 public:
  static bool Has(std::string_view path);
  // Throws EngineError for a path that no template is registered under.
  static GameObject& Instantiate(std::string_view path);
  static GameObject& Instantiate(std::string_view path, Vector3 position);
};

}  // namespace engine
