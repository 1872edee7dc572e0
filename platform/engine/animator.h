#pragma once
// A small animation state machine: named states, and transitions fired by named triggers. A
// trigger stays set until a transition from the current state consumes it. A state may last a
// while and then move on by itself (a squash returning to rest).

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/events.h"
#include "platform/engine/object.h"

namespace engine {

class Animator : public Component {
 public:
  struct State {
    std::string name;
    float duration = 0;  // 0: stays until a trigger moves on
    std::string next;    // where a timed state goes when its time is up
  };
  struct Transition {
    std::string trigger;
    std::string from;  // empty: from any state
    std::string to;
  };

  std::vector<State> states;  // the first is where the machine starts
  std::vector<Transition> transitions;
  Event<const std::string&> onStateEntered;

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  const std::string& currentState() const { return current_; }
  float stateTime() const { return stateTime_; }
  // Every trigger ever set on this animator, in order.
  const std::vector<std::string>& triggerHistory() const { return history_; }

  void Awake() override;
  void Update() override;

 private:
  void Enter(const std::string& state);
  const State* Find(const std::string& name) const;

  std::string current_;
  float stateTime_ = 0;
  std::vector<std::string> pending_;
  std::vector<std::string> history_;
};

}  // namespace engine
