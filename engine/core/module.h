#pragma once
// The engine's module model.
//
// A module is one kind the platform offers (time, input, screen, scenes, objects, physics, UI
// events, templates, timed sequences, random numbers, cameras, sound clips, tweens, the virtual
// camera). It is a class of its own, in files named after the public header it implements, and it
// owns all of its state: no other module reads or writes that state except through the module's
// own methods, and no state of a module lives in a static, so an engine made after another starts
// clean.
//
// The engine creates its modules in a fixed order when it starts (engine/assembly/ lists them)
// and shuts them down in the reverse order before any is destroyed, so a module may use the ones
// created before it at any time, including while it shuts down. Other code finds a module with
// ModuleOf<M>().
//
// A module joins the frame only by hooks on the frame's phases (engine/core/frame_loop.h): it adds
// them when it is created, and the frame loop runs each phase's hooks in the order they were
// added. The engine core owns nothing but the modules and the order of the phases. The window,
// which is no module of the engine, joins the same way through Engine::AddFrameHook.

#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/runtime.h"

namespace engine {

class Module {
 public:
  virtual ~Module() = default;
  // Called in the reverse order of creation, while every module still exists: the place to let
  // go of what other modules hold for this one (a scene's objects, running sequences).
  virtual void Shutdown() {}
};

class ModuleRegistry {
 public:
  ModuleRegistry() = default;
  ModuleRegistry(const ModuleRegistry&) = delete;
  ModuleRegistry& operator=(const ModuleRegistry&) = delete;
  ~ModuleRegistry() { Clear(); }

  template <class M, class... Args>
  M& Add(Args&&... args) {
    auto module = std::make_unique<M>(std::forward<Args>(args)...);
    M& added = *module;
    size_t slot = SlotOf<M>();
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    if (bySlot_[slot]) throw std::logic_error("An engine module was added twice.");
    bySlot_[slot] = &added;
    owned_.push_back({std::move(module), slot});
    return added;
  }

  template <class M>
  M* Find() const {
    size_t slot = SlotOf<M>();
    return slot < bySlot_.size() ? static_cast<M*>(bySlot_[slot]) : nullptr;
  }

  template <class M>
  M& Get() const {
    if (M* found = Find<M>()) return *found;
    throw std::logic_error("An engine module was asked for before it exists.");
  }

  // Shuts every module down, newest first, then destroys them in the same order.
  void Clear() {
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) it->module->Shutdown();
    // A module is no longer found once its destruction begins.
    while (!owned_.empty()) {
      bySlot_[owned_.back().slot] = nullptr;
      owned_.pop_back();
    }
  }

 private:
  // A slot names a module type, the same for every engine; engines on two threads may meet a type
  // for the first time together.
  static size_t NextSlot() {
    static std::atomic<size_t> next = 0;
    return next++;
  }
  // One slot per module type, handed out on first use, so a lookup is an index, not a search.
  template <class M>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }

  struct Owned {
    std::unique_ptr<Module> module;
    size_t slot;
  };
  std::vector<Owned> owned_;  // in creation order
  std::vector<Module*> bySlot_;
};

// The running engine's module of type M. Throws when no engine runs or it has no such module.
template <class M>
M& ModuleOf() {
  return Engine::Current().modules().Get<M>();
}

// The same, or nullptr outside any engine (or once the module's destruction has begun).
template <class M>
M* FindModule() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->modules().Find<M>() : nullptr;
}

}  // namespace engine
