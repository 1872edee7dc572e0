/*
 * Enabling and Show() both lead to HandleTween, which settles the target and starts the tween that
 * animationTypes selects; Shape then adds delay and loops. Disable() reuses that path by swapping
 * `from` and `to` first, and its rotation's completion swaps them back and switches the object
 * off.
 */
#include "game/ui_motion/ui_tween.h"

#include <utility>

#include "game/ui_motion/rect_of.h"

namespace game {

using namespace engine;

void UITween::OnEnable() {
  if (showOnEnable) HandleTween();
}

void UITween::OnDisable() {
  if (workOnDisable) Disable();
}

void UITween::Show() { HandleTween(); }

void UITween::HandleTween() {
  if (!target) target = RefOf(&gameObject());
  switch (animationTypes) {
    case UIAnimationTypes::Move:
      Move();
      break;
    case UIAnimationTypes::Scale:
      Scale();
      break;
    case UIAnimationTypes::Fade:
      Fade();
      break;
  }
}

void UITween::Shape(Tween tween) const { tween.SetDelay(delay).SetLoops(loop, loopType); }

void UITween::Move() {
  RectTransform& rect = RectOf(Target());
  rect.anchoredPosition = from.xy();
  Shape(Tweens::AnchorPos3D(rect, to, duration));
}

void UITween::Scale() {
  Transform& shown = Target().transform();
  if (startPositionOffset) shown.SetLocalScale(from);
  Shape(Tweens::LocalScale(shown, to, duration));
}

void UITween::Fade() {
  if (!GetComponent<CanvasGroup>()) gameObject().AddComponent<CanvasGroup>();
  auto* group = Target().GetComponent<CanvasGroup>();
  if (!group) {
    throw MissingReferenceError("'" + Target().name() +
                                "' has no canvas group to fade: only the tween's own object gets "
                                "one added.");
  }
  if (startPositionOffset) group->alpha = from.x;
  Shape(Tweens::Fade(*group, to.x, duration));
}

void UITween::Disable() {
  // For a fade with from.x = 0 and to.x = 1, the swap makes HandleTween run towards alpha 0. The
  // rotation below also reads the swapped `to`, which is the show's `from`.
  std::swap(from, to);
  HandleTween();
  // Held weakly: the turn's target may outlive this component's object.
  Tweens::Rotate(Target().transform(), to, duration).OnComplete([self = ref<UITween>()] {
    UITween* tween = self.get();
    if (!tween) return;
    // Undoes the swap made when the hide began, so the next show runs forwards.
    std::swap(tween->from, tween->to);
    tween->gameObject().SetActive(false);
  });
}

}  // namespace game
