#pragma once
// One show animation for one UI element — a move of its anchored position, a scale or a fade of
// a canvas group — played when the component is enabled or Show() is called, and a hide that
// plays it backwards and then switches the component's own object off. Everything is set in the
// scene; buttons and panels call Show() and Disable().

#include <cstdint>

#include "game/ui_motion/ui_animation_types.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace game {

class UITween : public engine::Component {
 public:
  // The element to animate; when empty at the first tween, this component's own object.
  engine::Ref<engine::GameObject> target;
  UIAnimationTypes animationTypes = UIAnimationTypes::Move;
  // Kept for the scenes that set it: the tweens take the tween engine's default ease and clock.
  engine::Ease easeType = engine::Ease::Linear;
  float duration = 0;  // seconds, one play
  float delay = 0;     // seconds before the show starts
  // Plays of the show, as the tween engine counts them (1 once, negative for ever).
  int32_t loop = 1;
  engine::LoopType loopType = engine::LoopType::Restart;
  // Scale and Fade only: whether the element first jumps to `from`. A move always does.
  bool startPositionOffset = false;
  // Start and end: the anchored position for Move, the local scale for Scale, the alpha in x for
  // Fade. A hide swaps them until it completes.
  engine::Vector3 from;
  engine::Vector3 to;
  bool showOnEnable = false;
  bool workOnDisable = false;

  void OnEnable() override;
  void OnDisable() override;

  void Show();
  void HandleTween();
  void Move();
  void Scale();
  void Fade();
  // The hide: the show backwards, with this object switched off `duration` after the call, the
  // moment a turn of the target towards `from` (taken as Euler angles) completes. The turn only
  // times the switch-off when those angles are the target's rotation already.
  void Disable();

 private:
  engine::GameObject& Target() { return *target; }
  // Delay and loops of the show, on a tween just started.
  void Shape(engine::Tween tween) const;
};

}  // namespace game
