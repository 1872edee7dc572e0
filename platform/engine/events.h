#pragma once
// Events with listeners. Listeners added by code can be removed with the token that adding
// returned; listeners wired by content (persistent ones) stay whatever code removes. Listeners
// run in the order they were added.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct ListenerToken {
  uint64_t id = 0;
  bool operator==(const ListenerToken&) const = default;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerToken AddListener(Listener listener) { return Add(std::move(listener), false); }
  ListenerToken AddPersistentListener(Listener listener) { return Add(std::move(listener), true); }

  // Removes one code-added listener; a persistent one is left in place.
  void RemoveListener(ListenerToken token) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.persistent && e.id == token.id; });
  }
  void RemoveAllListeners() {
    std::erase_if(entries_, [](const Entry& e) { return !e.persistent; });
  }

  void Invoke(Args... args) const {
    // A listener may add or remove listeners; the ones present when the event fired all run.
    auto snapshot = entries_;
    for (const auto& entry : snapshot) entry.listener(args...);
  }

  int listenerCount() const { return static_cast<int>(entries_.size()); }
  int persistentListenerCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.persistent; }));
  }

 private:
  struct Entry {
    uint64_t id;
    bool persistent;
    Listener listener;
  };
  ListenerToken Add(Listener listener, bool persistent) {
    entries_.push_back({++lastId_, persistent, std::move(listener)});
    return {lastId_};
  }

  std::vector<Entry> entries_;
  uint64_t lastId_ = 0;
};

}  // namespace engine
