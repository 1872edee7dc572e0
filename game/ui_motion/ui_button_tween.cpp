/*
 * Each operation looks up its recipe by place, starts a tween towards the recipe's `to`, then
 * passes it to Shape for its ease and clock. The lookup comes first, so a bad place throws before
 * a tween exists.
 */
#include "game/ui_motion/ui_button_tween.h"

#include "game/ui_motion/rect_of.h"

namespace game {

using namespace engine;

const TargetTween& UIButtonTween::Recipe(int32_t numTarget) const {
  return targetList[CheckIndex(numTarget, targetList.size())];
}

void UIButtonTween::Shape(Tween tween, const TargetTween& recipe) {
  tween.SetEase(recipe.tweenType).SetClock(TweenClock::RealTime);
}

void UIButtonTween::Scale(int32_t numTarget) {
  const TargetTween& recipe = Recipe(numTarget);
  Shape(Tweens::LocalScale(recipe.targetObject->transform(), recipe.to, recipe.time), recipe);
}

void UIButtonTween::MoveX(int32_t numTarget) {
  const TargetTween& recipe = Recipe(numTarget);
  // Of `to`, just x counts here: (120, 40, 0) sends the element to x = 120 and the 40 goes unread.
  Shape(Tweens::AnchorPosX(RectOf(*recipe.targetObject), recipe.to.x, recipe.time), recipe);
}

void UIButtonTween::MoveY(int32_t numTarget) {
  const TargetTween& recipe = Recipe(numTarget);
  Shape(Tweens::AnchorPosY(RectOf(*recipe.targetObject), recipe.to.y, recipe.time), recipe);
}

void UIButtonTween::Fade(int32_t numTarget) {
  const TargetTween& recipe = Recipe(numTarget);
  GameObject& element = *recipe.targetObject;
  auto* graphic = element.GetComponent<Graphic>();
  if (!graphic) {
    throw MissingReferenceError("'" + element.name() + "' has no UI graphic to fade.");
  }
  Shape(Tweens::Fade(*graphic, recipe.to.x, recipe.time), recipe);
}

}  // namespace game
