/*
 * Takes components through waking, enabling, starting, per-frame calls and destruction. Added and
 * EndBuild wake them, which lists them for the next start pass; the hooks registered in the
 * constructor then drive them phase by phase. The flags awoken_, enabledCalled_ and started_
 * record how far a component has come and change before the matching hook runs, so code called
 * from inside a hook sees the new state. The queues hold weak pointers, so entries whose target is
 * already freed are skipped. Component hooks run through Guarded, so one that throws does not stop
 * the rest.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/core/scenes.h"
#include "engine/core/scheduler.h"

namespace engine {

namespace {
const char* NameOf(Hook hook) {
  return hook == Hook::Update ? "Update" : hook == Hook::LateUpdate ? "LateUpdate" : "FixedUpdate";
}
}  // namespace

Lifecycle::Lifecycle(FrameLoop& frame) {
  // Starts run ahead of FixedUpdate in every step: if a frame owes two steps, a component woken
  // during the first can start before the second's FixedUpdate.
  frame.Add(Phase::FixedStep, [this] {
    RunPendingStarts();
    CallEach(Hook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
  });
  // Starts come before the UI's events, so what a click creates begins next frame: the release
  // that made the click is not also the first thing the new object hears.
  frame.Add(Phase::Starts, [this] { RunPendingStarts(); });
  frame.Add(Phase::Update, [this] { CallEach(Hook::Update, [](Component& c) { c.Update(); }); });
  frame.Add(Phase::LateUpdate,
            [this] { CallEach(Hook::LateUpdate, [](Component& c) { c.LateUpdate(); }); });
  frame.Add(Phase::Destruction, [this] { ProcessDestroyQueue(); });
}

template <class Call>
void Lifecycle::CallEach(Hook hook, Call&& call) {
  const char* name = NameOf(hook);
  ModuleOf<ScenesModule>().ForEachScene([&](Scene& scene) {
    // Components added by these calls join the list afterwards; none are freed before the
    // frame's end, so the pointers stay good.
    const std::vector<Component*>& list = scene.ComponentsOverriding(hook);
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (!Live(*c)) continue;
      Guarded(name, c, [&] { call(*c); });
    }
  });
}

// A component added to an inactive object outside a build is not queued at all; EnableTree wakes
// it once the object becomes active.
void Lifecycle::Added(Component& component) {
  if (building()) {
    pendingWake_.push_back(component.weak_from_this());
  } else if (component.gameObject().activeInHierarchy()) {
    Wake(component);
  }
}

void Lifecycle::Wake(Component& c) {
  if (c.awoken_ || c.removed_ || !c.gameObject().activeInHierarchy()) return;
  c.awoken_ = true;
  if (c.overrides(Hook::Awake)) Guarded("Awake", &c, [&] { c.Awake(); });
  // Checked afresh because Awake may have disabled or removed the component, deactivated its
  // object, or already caused OnEnable through Enabled.
  if (c.enabled_ && !c.enabledCalled_ && !c.removed_ && c.gameObject().activeInHierarchy()) {
    c.enabledCalled_ = true;
    if (c.overrides(Hook::OnEnable)) Guarded("OnEnable", &c, [&] { c.OnEnable(); });
  }
  // Listed even when disabled: RunPendingStarts drops such an entry and Enabled lists it again. A
  // double entry is harmless, since started_ stops the second.
  pendingStart_.push_back(c.weak_from_this());
}

void Lifecycle::EndBuild() {
  // Only the outermost build wakes anything: with one build inside another the depth is 2, the
  // inner end lowers it to 1 and returns, and the outer end reaches 0.
  if (--buildDepth_ > 0) return;
  // Waking may build more (a component that copies a template while it wakes).
  while (!pendingWake_.empty()) {
    // Taking the batch out first lets Awake add to pendingWake_ without disturbing the list being
    // walked.
    auto batch = std::exchange(pendingWake_, {});
    for (auto& weak : batch) {
      if (auto c = weak.lock()) Wake(*c);
    }
  }
}

// Does nothing for a component not yet woken or in an inactive hierarchy; Wake or EnableTree makes
// the OnEnable call when the object becomes active.
void Lifecycle::Enabled(Component& c) {
  if (!c.awoken_ || c.removed_ || !c.gameObject_->activeInHierarchy() || c.enabledCalled_) return;
  c.enabledCalled_ = true;
  if (c.overrides(Hook::OnEnable)) Guarded("OnEnable", &c, [&] { c.OnEnable(); });
  if (!c.started_) pendingStart_.push_back(c.weak_from_this());
}

void Lifecycle::Disabled(Component& c) {
  if (!c.awoken_ || c.removed_ || !c.gameObject_->activeInHierarchy() || !c.enabledCalled_) return;
  c.enabledCalled_ = false;
  if (c.overrides(Hook::OnDisable)) Guarded("OnDisable", &c, [&] { c.OnDisable(); });
}

void Lifecycle::RunPendingStarts() {
  // A Start may wake more components (one that copies a template); they start in this pass too.
  while (!pendingStart_.empty()) {
    auto batch = std::exchange(pendingStart_, {});
    for (auto& weak : batch) {
      auto c = weak.lock();
      // A disabled component is listed again when it is enabled; an object destroyed before its
      // first frame (a second singleton) never starts.
      if (!c || c->removed_ || c->started_ || !c->enabledCalled_ ||
          c->gameObject_->pendingDestroy_) {
        continue;
      }
      // Set before the call, so a Start that throws is not tried again.
      c->started_ = true;
      if (c->overrides(Hook::Start)) Guarded("Start", c.get(), [&] { c->Start(); });
    }
  }
}

// Works from parent to children, and stops at a child that is itself inactive, leaving that whole
// branch alone.
void Lifecycle::EnableTree(GameObject& object) {
  if (!object.activeInHierarchy() || object.pendingDestroy_) return;
  // The size is read again on each turn, so components that a hook adds here are reached too; if
  // Added has already woken them, the flags prevent a second OnEnable.
  for (size_t j = 0; j < object.components_.size(); ++j) {
    Component& c = *object.components_[j];
    if (c.removed_) continue;
    if (!c.awoken_) {
      Wake(c);
    } else if (c.enabled_ && !c.enabledCalled_) {
      c.enabledCalled_ = true;
      if (c.overrides(Hook::OnEnable)) Guarded("OnEnable", &c, [&] { c.OnEnable(); });
      if (!c.started_) pendingStart_.push_back(c.weak_from_this());
    }
  }
  auto children = object.transform().children();
  for (Transform* child : children) EnableTree(child->gameObject());
}

// Leaves enabled_ untouched, so a later EnableTree brings back just the components that were
// enabled in their own right.
void Lifecycle::DisableTree(GameObject& object) {
  for (size_t j = 0; j < object.components_.size(); ++j) {
    Component& c = *object.components_[j];
    if (!c.enabledCalled_) continue;
    c.enabledCalled_ = false;
    if (c.overrides(Hook::OnDisable)) Guarded("OnDisable", &c, [&] { c.OnDisable(); });
  }
  // EnableTree does not restart what is stopped here.
  ModuleOf<Scheduler>().StopOwnedBy(object);
  auto children = object.transform().children();
  for (Transform* child : children) DisableTree(child->gameObject());
}

void Lifecycle::CallPointerOver(GameObject& object) {
  for (size_t j = 0; j < object.components_.size(); ++j) {
    Component* c = object.components_[j].get();
    if (!c->overrides(Hook::OnMouseOver) || c->removed_ || !c->enabledCalled_ || !c->started_) {
      continue;
    }
    Guarded("OnMouseOver", c, [&] { c->OnMouseOver(); });
  }
}

// ---- Destruction ----

void Lifecycle::QueueDestroy(GameObject& object) {
  destroyQueue_.push_back(object.weak_from_this());
}

void Lifecycle::QueueDestroy(Component& component) {
  // Marked at once, so Wake, Enabled and the start pass ignore it from now on, though it stays in
  // its object until the Destruction phase.
  component.removed_ = true;
  componentDestroyQueue_.push_back(component.weak_from_this());
}

// OnDisable comes before OnDestroy, and a component that never woke hears neither.
void Lifecycle::DestroyComponentNow(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    if (c.overrides(Hook::OnDisable)) Guarded("OnDisable", &c, [&] { c.OnDisable(); });
  }
  if (c.awoken_ && c.overrides(Hook::OnDestroy)) Guarded("OnDestroy", &c, [&] { c.OnDestroy(); });
  ModuleOf<Scheduler>().StopStartedBy(c);
}

// Runs the hooks for the whole tree, parents first, while all of it is still in the scene;
// unlinking and removal come only afterwards, which keeps the raw pointers in the list usable.
void Lifecycle::DestroyNow(GameObject& root) {
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    tree.push_back(&o);
    for (Transform* child : o.transform().children()) collect(child->gameObject());
  };
  collect(root);
  for (GameObject* o : tree) {
    for (size_t j = 0; j < o->components_.size(); ++j) {
      o->components_[j]->removed_ = true;
      DestroyComponentNow(*o->components_[j]);
    }
    ModuleOf<Scheduler>().StopOwnedBy(*o);
  }
  // The old parent lives on, so it must not keep the root among its children.
  root.transform().SetParent(nullptr, false);
  // Keep the objects alive until they are all out of the scene's list.
  Scene& scene = *root.scene_;
  std::vector<std::shared_ptr<GameObject>> keepAlive;
  for (GameObject* o : tree) keepAlive.push_back(scene.RemoveObject(*o));
}

void Lifecycle::TearDown(Scene& scene) {
  auto objects = scene.objects();
  // Every object is marked before the first hook runs, so EnableTree and RunPendingStarts pass
  // over the scene's objects whatever those hooks do.
  for (auto& o : objects) o->pendingDestroy_ = true;
  for (auto& o : objects) {
    for (size_t j = 0; j < o->components_.size(); ++j) {
      o->components_[j]->removed_ = true;
      DestroyComponentNow(*o->components_[j]);
    }
    ModuleOf<Scheduler>().StopOwnedBy(*o);
  }
  scene.RemoveAllObjects();
}

void Lifecycle::ProcessDestroyQueue() {
  // OnDisable and OnDestroy may queue further destructions; looping until both queues are empty
  // finishes them in the same pass.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto components = std::exchange(componentDestroyQueue_, {});
    for (auto& weak : components) {
      auto c = weak.lock();
      if (!c) continue;
      DestroyComponentNow(*c);
      // Taken out of the object's list before the objects' turn, so DestroyNow does not tear it
      // down twice when its object is queued as well. The local pointer keeps the component alive
      // for the next line.
      std::erase(c->gameObject_->components_, c);
      c->gameObject_->scene_->ComponentsChanged();
    }
    auto objects = std::exchange(destroyQueue_, {});
    for (auto& weak : objects) {
      if (auto o = weak.lock()) DestroyNow(*o);
    }
  }
}

}  // namespace engine
