#pragma once
// Timed sequences: C++20 coroutines returning Sequence, started with Component::StartCoroutine.
//
//   Sequence Blink() {
//     co_await WaitForSeconds(0.5f);          // game time: stands still while the time scale is 0
//     co_await WaitForSecondsRealtime(0.5f);  // real time: goes on while paused
//     co_await NextFrame();
//     co_await WaitForEndOfFrame();
//     co_await WaitUntil([&] { return ready; });
//   }
//
// Starting a sequence runs its body at once, up to its first wait. A sequence belongs to the object
// whose component started it and ends, its frame freed, when that object is destroyed or
// deactivated. A sequence written as a member of a component also ends if that component is
// destroyed, so it never runs on freed memory. A wait set during a frame is first checked in the
// next frame, except a wait for the end of the frame.

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/coroutine.h"

namespace engine {

class Component;
class AsyncOperation;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double seconds = 0;    // for the two clocks: how long
  double startedAt = 0;  // the clock's reading when the wait began
  uint64_t setFrame = 0;
  std::function<bool()> condition;
};

class Sequence {
 public:
  struct promise_type {
    WaitState wait;
    std::weak_ptr<Component> author;
    bool hasAuthor = false;
    std::exception_ptr error;

    promise_type() = default;
    // Member coroutines of a component (and free ones whose first argument is a component)
    // remember it, so the sequence can end when it is destroyed.
    template <class Self, class... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, Component>
    explicit promise_type(Self& self, Args&&...) : author(self.weak_from_this()), hasAuthor(true) {}

    Sequence get_return_object() {
      return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame to its one owner, the engine's scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// The current frame number and clocks, as waits need them.
uint64_t WaitFrame();
double WaitGameClock();
double WaitRealClock();

namespace detail {
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) {
    state.setFrame = WaitFrame();
    if (state.kind == WaitKind::GameSeconds) state.startedAt = WaitGameClock();
    if (state.kind == WaitKind::RealSeconds) state.startedAt = WaitRealClock();
    handle.promise().wait = state;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time. A field of this type can be awaited again and again.
struct WaitForSeconds {
  float seconds = 0;
  explicit WaitForSeconds(float s = 0) : seconds(s) {}
  detail::WaitAwaiter operator co_await() const {
    return {{WaitKind::GameSeconds, seconds, 0, 0, {}}};
  }
};

struct WaitForSecondsRealtime {
  float seconds = 0;
  explicit WaitForSecondsRealtime(float s = 0) : seconds(s) {}
  detail::WaitAwaiter operator co_await() const {
    return {{WaitKind::RealSeconds, seconds, 0, 0, {}}};
  }
};

struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0, 0, 0, {}}}; }
};

struct WaitForEndOfFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::EndOfFrame, 0, 0, 0, {}}}; }
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::Until, 0, 0, 0, condition}}; }
};

// Waits until an asynchronous scene load is done.
detail::WaitAwaiter WaitForLoad(std::shared_ptr<AsyncOperation> operation);

// What StartCoroutine returns: whether the sequence is still running, and a way to stop it.
class SequenceHandle {
 public:
  struct Status {
    bool done = false;
    bool stopRequested = false;
  };
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<Status> status) : status_(std::move(status)) {}
  bool done() const { return !status_ || status_->done; }
  void Stop() {
    if (status_) status_->stopRequested = true;
  }

 private:
  std::shared_ptr<Status> status_;
};

}  // namespace engine
