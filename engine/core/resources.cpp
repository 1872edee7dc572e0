/*
 * Keeps object builders under path names and runs them on request. Resources forwards to the
 * module, which looks up the builder and calls it inside a BuildScope, so the new components wake
 * when the outermost build ends.
 */
#include "engine/core/resources.h"

#include "engine/core/lifecycle.h"
#include "platform/engine/errors.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"

namespace engine {

namespace {
// Ends the build however the builder leaves, so a throwing template leaves no build open.
class BuildScope {
 public:
  BuildScope() : lifecycle_(ModuleOf<Lifecycle>()) { lifecycle_.BeginBuild(); }
  ~BuildScope() { lifecycle_.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  Lifecycle& lifecycle_;
};
}  // namespace

void ResourcesModule::Register(std::string path, Engine::TemplateBuilder builder) {
  // Registering a path again replaces its builder.
  templates_.insert_or_assign(std::move(path), std::move(builder));
}

GameObject& ResourcesModule::Instantiate(std::string_view path) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    throw EngineError("No object template is registered under the path '" + std::string(path) +
                      "'.");
  }
  BuildScope build;
  // The builder's result is taken before build is destroyed, so EndBuild runs after the whole copy
  // exists.
  return it->second();
}

GameObject& ResourcesModule::Instantiate(std::string_view path, Vector3 position) {
  // Placed before it wakes, so its components see where they are.
  BuildScope build;
  // The inner call opens and closes its own build, but this outer one is still open, so nothing
  // wakes before SetPosition.
  GameObject& root = Instantiate(path);
  root.transform().SetPosition(position);
  return root;
}

bool Resources::Has(std::string_view path) { return ModuleOf<ResourcesModule>().Has(path); }

GameObject& Resources::Instantiate(std::string_view path) {
  return ModuleOf<ResourcesModule>().Instantiate(path);
}

GameObject& Resources::Instantiate(std::string_view path, Vector3 position) {
  return ModuleOf<ResourcesModule>().Instantiate(path, position);
}

}  // namespace engine
