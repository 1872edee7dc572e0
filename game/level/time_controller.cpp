#include "game/level/time_controller.h"

#include <cmath>
#include <cstdio>

#include "platform/prefs.h"

namespace game {

using namespace engine;

std::string TimeController::Format(float seconds) {
  // Nothing in the game writes the key, so whatever is there came from outside: a value that
  // cannot be a duration shows as none rather than as a label full of nonsense.
  double total = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0;
  // fmod keeps even a huge value exact and in range, where a cast to an integer would overflow.
  int secs = static_cast<int>(std::fmod(total, 60));
  int minutes = static_cast<int>(std::fmod(std::floor(total / 60), 60));
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
  return text;
}

void TimeController::Start() { timeObject = RefOf(GameObject::FindWithTag("time")); }

void TimeController::Update() {
  Text* label = timeObject->GetComponent<Text>();
  if (!label) throw MissingReferenceError("The object tagged \"time\" has no text label.");
  label->text = Format(PlayerPrefs::GetFloat(kTimeKey, 0));
}

}  // namespace game
