#pragma once
// A button that pauses the game (time scale 0) or lets it run again (time scale 1).

#include "platform/engine.h"

namespace game {

class TimeScaleControll : public engine::Component {
 public:
  enum class TimeScale { Pause = 0, Play = 1 };

  TimeScale typeScale = TimeScale::Pause;
  engine::Ref<engine::Button> btn;

  void Start() override;
  void OnDestroy() override;

 private:
  void Apply() const;

  engine::ListenerToken clicked_;
};

}  // namespace game
