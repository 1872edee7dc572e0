/*
 * Gives components their shared behaviour by forwarding: transform and tags come from the game
 * object, enable changes go to Lifecycle, and coroutines and delayed calls go to Scheduler with
 * the component as their owner. The game object must be set before the calls that forward to it
 * are used.
 */
#include "platform/engine/component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/lifecycle.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "platform/engine/game_object.h"

namespace engine {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so free is the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Log lines name the class alone; namespaces only make them longer.
  size_t cut = name.rfind("::");
  // engine::Transform is cut to Transform; a name without :: stays whole.
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !removed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the notice, so isActiveAndEnabled already reflects the new flag if Lifecycle
  // asks.
  enabled_ = enabled;
  if (enabled) {
    ModuleOf<Lifecycle>().Enabled(*this);
  } else {
    ModuleOf<Lifecycle>().Disabled(*this);
  }
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
  return ModuleOf<Scheduler>().Start(*this, std::move(sequence));
}

void Component::StopAllCoroutines() { ModuleOf<Scheduler>().StopStartedBy(*this); }

void Component::Invoke(std::function<void()> fn, float seconds) {
  // At frame time 10, a delay of 2.5 makes the call due at 12.5.
  ModuleOf<Scheduler>().AddDelayedCall(*this, std::move(fn),
                                       ModuleOf<TimeModule>().frameTime() + seconds);
}

}  // namespace engine
