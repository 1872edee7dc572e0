#include "game/menus/time_scale_controll.h"

namespace game {

using namespace engine;

void TimeScaleControll::Start() {
  btn = RefOf(GetComponent<Button>());
  clicked_ = btn->onClick.AddListener([this] { Apply(); });
}

// The listener holds this component; it must not outlive it on a button that stays.
void TimeScaleControll::OnDestroy() {
  if (Button* button = btn.get()) button->onClick.RemoveListener(clicked_);
}

void TimeScaleControll::Apply() const {
  switch (typeScale) {
    case TimeScale::Pause:
      Time::SetTimeScale(0);
      break;
    case TimeScale::Play:
      Time::SetTimeScale(1);
      break;
    default:
      // A value the scene set that names neither leaves the game's pace alone.
      break;
  }
}

}  // namespace game
