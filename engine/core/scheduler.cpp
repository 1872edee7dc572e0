/*
 * Runs coroutine sequences and delayed calls from the frame loop. Start resumes a body at once up
 * to its first wait and keeps an entry for it; Advance then reads the wait stored in each
 * coroutine's promise and resumes those that are over. Finish destroys the coroutine frame but
 * leaves the entry in the list, and Compact drops such entries only after a pass, so the indices a
 * pass walks by stay valid. Delayed calls have a list of their own.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "engine/core/guarded.h"
#include "engine/core/time.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace engine {

uint64_t WaitFrame() { return ModuleOf<TimeModule>().frame(); }
double WaitGameClock() { return ModuleOf<TimeModule>().frameTime(); }
double WaitRealClock() { return ModuleOf<TimeModule>().unscaledTime(); }

detail::WaitAwaiter WaitForLoad(std::shared_ptr<AsyncOperation> operation) {
  // The condition holds its own share of the operation, so the caller may drop its pointer while
  // the sequence waits. A null operation counts as loaded.
  return {{WaitKind::Until, 0, 0, 0, [operation] { return !operation || operation->isDone(); }}};
}

namespace {

// Seconds waits compare against a tolerance so that exact test frame times (1/60 s summed 90
// times) land on the frame a person would count.
constexpr double kClockTolerance = 1e-6;

bool WaitIsOver(const WaitState& wait, const TimeModule& time) {
  // A wait is not over in the frame it was set, whatever its kind: with setFrame 10, the first
  // frame that can end it here is 11.
  if (wait.setFrame >= time.frame()) return false;
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameSeconds:
      return time.frameTime() - wait.startedAt + kClockTolerance >= wait.seconds;
    case WaitKind::RealSeconds:
      return time.unscaledTime() - wait.startedAt + kClockTolerance >= wait.seconds;
    case WaitKind::Until:
      return wait.condition && wait.condition();
    case WaitKind::EndOfFrame:
      // These waits end only in Advance(true), which tests them itself.
      return false;
  }
  return false;
}

std::string OwnerName(const std::weak_ptr<GameObject>& owner) {
  auto o = owner.lock();
  return o ? o->name() : std::string("a destroyed object");
}

}  // namespace

Scheduler::Scheduler(FrameLoop& frame) {
  frame.Add(Phase::Sequences, [this] {
    // Delayed calls go first, so a sequence resumed in the same frame already sees what they did.
    RunDelayedCalls(ModuleOf<TimeModule>().frameTime());
    Advance(false);
  });
  frame.Add(Phase::EndOfFrame, [this] { Advance(true); });
}

Scheduler::~Scheduler() { Clear(); }

SequenceHandle Scheduler::Start(Component& starter, Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return {};
  if (!starter.gameObject().activeInHierarchy()) {
    // The handle was released from the sequence and no entry will own it, so the frame has to be
    // destroyed here.
    handle.destroy();
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    starter.gameObject().name() + "' is inactive.");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->handle = handle;
  entry->owner = starter.gameObject().weak_from_this();
  entry->starter = &starter;
  entry->status = std::make_shared<SequenceHandle::Status>();
  SequenceHandle result(entry->status);
  // Refers to the heap entry, not to the vector's slot: the body may start more sequences and make
  // entries_ reallocate while Resume still uses this one.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  Resume(ref);  // the body runs at once, up to its first wait
  return result;
}

bool Scheduler::Alive(const Entry& entry) const {
  // A stop requested through the handle is only a flag; it takes effect the next time this check
  // runs.
  if (entry.dead || entry.status->stopRequested) return false;
  auto owner = entry.owner.lock();
  if (!owner || !owner->activeInHierarchy()) return false;
  const auto& promise = entry.handle.promise();
  return !promise.hasAuthor || !promise.author.expired();
}

void Scheduler::Resume(Entry& entry) {
  // Tells the stop methods that the coroutine is executing, since destroying one that is not
  // suspended is undefined behaviour.
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  if (entry.handle.done()) {
    // The error lives in the promise, which goes with the frame, so it is reported before Finish.
    if (auto error = entry.handle.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Debug::LogError(std::string(e.what()) + " (in a timed sequence on '" +
                        OwnerName(entry.owner) + "')");
      } catch (...) {
        Debug::LogError("Unknown error in a timed sequence on '" + OwnerName(entry.owner) + "'");
      }
    }
    Finish(entry);
  } else if (!Alive(entry)) {
    // The body may have been stopped or have deactivated its object while it ran; it is suspended
    // now, so its frame can be destroyed.
    Finish(entry);
  }
}

void Scheduler::Finish(Entry& entry) {
  if (entry.handle) {
    entry.handle.destroy();
    // The empty handle is the mark by which Advance skips an entry and Compact removes it.
    entry.handle = {};
  }
  entry.status->done = true;
  entry.dead = true;
}

void Scheduler::StopOwnedBy(const GameObject& owner) {
  for (auto& entry : entries_) {
    // An owner that has already expired locks to null and matches nothing here; Alive ends its
    // entries in the next pass.
    if (entry->dead || entry->owner.lock().get() != &owner) continue;
    // A sequence that is running now ends when it next waits; its frame is still in use.
    if (entry->running) {
      entry->dead = true;
    } else {
      Finish(*entry);
    }
  }
}

void Scheduler::StopStartedBy(const Component& starter) {
  for (auto& entry : entries_) {
    // The starter is only compared by address, never dereferenced, so it may outlive its
    // component.
    if (entry->dead || entry->starter != &starter) continue;
    if (entry->running) {
      entry->dead = true;
    } else {
      Finish(*entry);
    }
  }
}

void Scheduler::Advance(bool endOfFrame) {
  const TimeModule& time = ModuleOf<TimeModule>();
  // Sequences started during this pass have already run to their first wait; the bound keeps
  // a sequence that waits for the end of the frame again from looping within one pass.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.handle) continue;
    if (!Alive(entry)) {
      Finish(entry);
      continue;
    }
    const WaitState& wait = entry.handle.promise().wait;
    // Unlike WaitIsOver, this accepts a wait set in the current frame, so a sequence that asks for
    // the frame's end during the Sequences phase gets it in the same frame.
    bool over = endOfFrame ? wait.kind == WaitKind::EndOfFrame && wait.setFrame <= time.frame()
                           : WaitIsOver(wait, time);
    if (!over) continue;
    Resume(entry);
  }
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(entries_, [](const auto& e) { return !e->handle; });
}

void Scheduler::AddDelayedCall(Component& owner, std::function<void()> call, double due) {
  delayed_.push_back({owner.weak_from_this(), std::move(call), due});
}

void Scheduler::RunDelayedCalls(double gameTime) {
  // Calls may schedule more calls; take the due ones out first.
  std::vector<DelayedCall> due;
  std::erase_if(delayed_, [&](DelayedCall& c) {
    if (c.owner.expired()) return true;
    // At a game time of 2.0 a call due at 2.0000005 is taken, while one due at 2.1 stays in the
    // list.
    if (gameTime + kClockTolerance < c.due) return false;
    due.push_back(std::move(c));
    return true;
  });
  for (auto& c : due) {
    // An earlier call of this batch may have destroyed the owner. The lock also keeps it alive
    // until its call returns.
    auto owner = c.owner.lock();
    if (!owner) continue;
    Guarded("a delayed call", owner.get(), c.call);
  }
}

size_t Scheduler::runningCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->handle; });
}

void Scheduler::Clear() {
  for (auto& entry : entries_) {
    if (entry->handle) Finish(*entry);
  }
  entries_.clear();
  delayed_.clear();
}

}  // namespace engine
