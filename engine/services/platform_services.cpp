#include <stdexcept>
#include <utility>

#include "engine/services/service_states.h"
#include "platform/services.h"

namespace engine {
namespace {
// The services of this thread's run; a checker's run on another thread has its own.
thread_local PlatformServices* current = nullptr;
}  // namespace

PlatformServices::PlatformServices() : states_(std::make_unique<States>()), previous_(current) {
  current = this;
}

PlatformServices::~PlatformServices() {
  // A hook may add another (a last save loading a catalogue): each is taken off before it runs.
  while (!atEnd_.empty()) {
    std::function<void()> hook = std::move(atEnd_.back());
    atEnd_.pop_back();
    hook();
  }
  current = previous_;
}

void PlatformServices::AtEnd(std::function<void()> hook) { atEnd_.push_back(std::move(hook)); }

PlatformServices& PlatformServices::Current() {
  if (!current) throw std::logic_error("No PlatformServices exist on this thread.");
  return *current;
}

PlatformServices* PlatformServices::TryCurrent() { return current; }

}  // namespace engine
