#pragma once
// The scenes module: the scenes content registered, the active scene and the kept one, and the
// loads asked for, which take effect only at a frame's start.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "platform/engine/scene.h"

namespace engine {

class FrameLoop;

class ScenesModule : public Module {
 public:
  explicit ScenesModule(FrameLoop& frame);
  void Shutdown() override;

  void Register(std::string name, Engine::SceneBuilder builder);
  int count() const { return static_cast<int>(scenes_.size()); }
  int BuildIndexOf(std::string_view name) const;
  const std::string& NameAt(int buildIndex) const;

  // Replaces the active scene at once. Only safe while no call of the frame runs.
  void LoadNow(int buildIndex);
  // The load happens at the next frame's start.
  void RequestLoad(int buildIndex) { pendingLoad_ = buildIndex; }
  std::shared_ptr<AsyncOperation> RequestAsyncLoad(int buildIndex);

  Scene* active() const { return active_.get(); }
  Scene& kept() const { return *kept_; }
  // Where new objects go: the active scene.
  Scene& SceneForNewObjects() const;
  template <class Fn>
  void ForEachScene(Fn&& fn) const {
    if (kept_) fn(*kept_);
    if (active_) fn(*active_);
  }

 private:
  struct Entry {
    std::string name;
    Engine::SceneBuilder builder;
  };
  void ApplySceneChange();
  void AdvanceAsyncLoads();

  std::vector<Entry> scenes_;
  std::unique_ptr<Scene> kept_;    // objects marked to survive scene loads
  std::unique_ptr<Scene> active_;  // the active scene
  std::optional<int> pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  std::shared_ptr<AsyncOperation> completedAsync_;  // applied at the start of the next frame
};

}  // namespace engine
