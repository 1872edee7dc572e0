#pragma once
// A list of small tween recipes that UI events play by their place in the list: a scale, a move
// along x or y, or a fade of the element's graphic. They run in real time, so they go on while
// the game is paused.

#include <cstdint>
#include <vector>

#include "game/ui_motion/target_tween.h"
#include "platform/engine.h"

namespace game {

class UIButtonTween : public engine::Component {
 public:
  std::vector<TargetTween> targetList;

  // Each starts one tween of recipe numTarget's element over its time with its ease. A place
  // outside the list throws IndexOutOfRangeError (logged by the frame loop) and starts nothing.
  void Scale(int32_t numTarget);
  void MoveX(int32_t numTarget);
  void MoveY(int32_t numTarget);
  void Fade(int32_t numTarget);

 private:
  const TargetTween& Recipe(int32_t numTarget) const;
  static void Shape(engine::Tween tween, const TargetTween& recipe);
};

}  // namespace game
