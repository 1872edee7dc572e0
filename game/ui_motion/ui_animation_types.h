#pragma once
// Which show animation a UI tween plays.

namespace game {

enum class UIAnimationTypes { Move = 0, Scale = 1, Fade = 2 };

}  // namespace game
