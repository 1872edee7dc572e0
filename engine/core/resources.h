#pragma once
// The templates module: object templates registered by content, copied on request.

#include <functional>
#include <map>
#include <string>

#include "engine/core/module.h"

namespace engine {

class ResourcesModule : public Module {
 public:
  void Register(std::string path, Engine::TemplateBuilder builder);
  bool Has(std::string_view path) const { return templates_.find(path) != templates_.end(); }
  // Builds a copy; its components wake together once the copy (and any outer build) is done.
  GameObject& Instantiate(std::string_view path);
  GameObject& Instantiate(std::string_view path, Vector3 position);

 private:
  std::map<std::string, Engine::TemplateBuilder, std::less<>> templates_;
};

}  // namespace engine
