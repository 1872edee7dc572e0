#pragma once
// Runs timed sequences and delayed calls. It is their one owner: it resumes each sequence when its
// wait is over and destroys its frame when it ends, or when its object is destroyed or
// deactivated.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/module.h"
#include "platform/engine/sequence.h"

namespace engine {

class Component;
class GameObject;
class FrameLoop;

// The timed sequences module. It resumes sequences after the frame's Update and again at the
// frame's end for those waiting for it.
class Scheduler : public Module {
 public:
  explicit Scheduler(FrameLoop& frame);
  ~Scheduler() override;
  void Shutdown() override { Clear(); }
  SequenceHandle Start(Component& starter, Sequence sequence);
  void StopOwnedBy(const GameObject& owner);
  void StopStartedBy(const Component& starter);
  // Resumes every sequence whose wait is over; with endOfFrame, only waits for the frame's end.
  void Advance(bool endOfFrame);
  void AddDelayedCall(Component& owner, std::function<void()> call, double dueGameTime);
  void RunDelayedCalls(double gameTime);
  size_t runningCount() const;
  void Clear();

 private:
  struct Entry {
    Sequence::Handle handle;
    std::weak_ptr<GameObject> owner;
    const Component* starter = nullptr;
    std::shared_ptr<SequenceHandle::Status> status;
    bool running = false;
    bool dead = false;
  };
  struct DelayedCall {
    std::weak_ptr<Component> owner;
    std::function<void()> call;
    double due;
  };

  bool Alive(const Entry& entry) const;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<DelayedCall> delayed_;
};

}  // namespace engine
