/*
 * A state machine driven by named triggers and by time. SetTrigger queues a name, and Update takes
 * at most one step per call: the first transition whose trigger is pending, otherwise the timed
 * move to the state's next.
 */
#include "platform/engine/animator.h"

#include <algorithm>

#include "platform/engine/time.h"

namespace engine {

void Animator::Awake() {
  if (current_.empty() && !states.empty()) current_ = states.front().name;
}

void Animator::SetTrigger(std::string_view trigger) {
  history_.emplace_back(trigger);
  // A trigger set twice before it is used fires once, while history_ keeps both calls.
  if (std::find(pending_.begin(), pending_.end(), trigger) == pending_.end()) {
    pending_.emplace_back(trigger);
  }
}

void Animator::ResetTrigger(std::string_view trigger) { std::erase(pending_, trigger); }

const Animator::State* Animator::Find(const std::string& name) const {
  auto it =
      std::find_if(states.begin(), states.end(), [&](const State& s) { return s.name == name; });
  return it == states.end() ? nullptr : &*it;
}

void Animator::Enter(const std::string& state) {
  current_ = state;
  stateTime_ = 0;
  onStateEntered.Invoke(current_);
}

void Animator::Update() {
  stateTime_ += Time::deltaTime();
  // List order decides between transitions, not the order of the triggers; an unmatched trigger
  // stays pending.
  for (const Transition& t : transitions) {
    if (!t.from.empty() && t.from != current_) continue;
    auto fired = std::find(pending_.begin(), pending_.end(), t.trigger);
    if (fired == pending_.end()) continue;
    // Used up before Enter, whose listeners may set triggers and change pending_.
    pending_.erase(fired);
    Enter(t.to);
    return;
  }
  const State* state = Find(current_);
  if (state && state->duration > 0 && stateTime_ >= state->duration && !state->next.empty()) {
    Enter(state->next);
  }
}

}  // namespace engine
