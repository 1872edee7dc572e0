#pragma once
// The rescue-time label: shows the stored "timeRescue" seconds as minutes and seconds, every
// frame, so a change to the stored value shows at once.

#include <string>

#include "platform/engine.h"

namespace game {

class TimeController : public engine::Component {
 public:
  // The object tagged "time", found on the first frame; it carries the label.
  engine::Ref<engine::GameObject> timeObject;

  static inline const std::string kTimeKey = "timeRescue";

  // "mm:ss" of a duration in seconds: whole hours are dropped, so 3700 s reads 01:40. A value
  // that is not a duration (negative, infinite, not a number) reads 00:00.
  static std::string Format(float seconds);

  void Start() override;
  void Update() override;
};

}  // namespace game
