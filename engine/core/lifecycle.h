#pragma once
// The objects module's lifecycle: waking components, their per-frame calls, enabling and
// disabling trees, and the deferred destruction at the frame's end.

#include <memory>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/core/module.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace engine {

class FrameLoop;

class Lifecycle : public Module {
 public:
  explicit Lifecycle(FrameLoop& frame);

  // While content builds a scene or a template copy, new components wait to be woken together
  // when the outermost build ends.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // A component was added to an object: it wakes now, or with its build.
  void Added(Component& component);
  // A component was enabled after it woke.
  void Enabled(Component& component);
  void Disabled(Component& component);
  // An object became active or inactive in its hierarchy.
  void EnableTree(GameObject& object);
  void DisableTree(GameObject& object);

  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  // A scene unloads: every object goes, each component told once.
  void TearDown(Scene& scene);

  // OnMouseOver for each live component of the object.
  void CallPointerOver(GameObject& object);

 private:
  void Wake(Component& component);
  void RunPendingStarts();
  template <class Call>
  void CallEach(Hook hook, Call&& call);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ProcessDestroyQueue();
  static bool Live(const Component& c) {
    return !c.removed_ && c.enabledCalled_ && c.started_ && !c.gameObject_->pendingDestroy_;
  }

  int buildDepth_ = 0;
  std::vector<std::weak_ptr<Component>> pendingWake_;
  std::vector<std::weak_ptr<Component>> pendingStart_;
  std::vector<std::weak_ptr<GameObject>> destroyQueue_;
  std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
};

}  // namespace engine
