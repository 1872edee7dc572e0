#include "game/menus/level_button_controller.h"

#include "game/audio/sound_sfx_manager.h"
#include "platform/tween.h"

namespace game {

using namespace engine;

namespace {
// Stored as given, as the scenes' own colours are: it shows as opaque white.
constexpr Color kUnlockedColor{255, 255, 255, 255};

// The padlock's wobble: a few quick swings to the side and back, in reference units, ending
// where it started.
constexpr float kShakeReach = 14;
constexpr float kShakeSwing = 0.05f;  // seconds, one way
constexpr int kShakeSwings = 6;       // even: the last swing comes home

}  // namespace

void LevelButtonController::ReplaceClick(std::int32_t level, LevelAction action) {
  btnLevel->onClick.RemoveAllListeners();
  // The level is captured by value, so each button passes on its own number when pressed.
  btnLevel->onClick.AddListener([level, action = std::move(action)] { action(level); });
}

void LevelButtonController::SetLevelLock(std::int32_t lvIndex, LevelAction action) {
  locked_ = true;
  btnLevel->interactable = false;
  ReplaceClick(lvIndex, std::move(action));
}

void LevelButtonController::OnButtonSelect(std::int32_t btnIndex, LevelAction action) {
  locked_ = false;
  btnLevel->interactable = true;
  ReplaceClick(btnIndex, std::move(action));
}

void LevelButtonController::UnLockLevel() {
  locked_ = false;
  btnLevel->interactable = true;
  if (Text* label = nameLevel->GetComponentInChildren<Text>(true)) label->color = kUnlockedColor;
  maskLevel->SetActive(false);
  lockImg->SetActive(false);
}

void LevelButtonController::ShowWonWithoutHints(bool shown) {
  if (imgStar) imgStar->SetActive(shown);
}

void LevelButtonController::SetGifBox() { imgGifBox->color = kUnlockedColor; }

void LevelButtonController::SelectItem() {
  imgButton->sprite = imgBackGroundBtn[1];
  // A selected button can't be pressed again until DeselectItem or another call here makes it
  // interactable.
  btnLevel->interactable = false;
}

void LevelButtonController::DeselectItem() {
  imgButton->sprite = imgBackGroundBtn[0];
  btnLevel->interactable = true;
}

void LevelButtonController::Update() {
  if (!locked_ || !TappedThisFrame()) return;
  if (SoundSFXManager::instance) SoundSFXManager::instance->PlaySFX("Vibe");
  ShakeLock();
}

bool LevelButtonController::TappedThisFrame() {
  const Vector2 pointer = Input::mousePosition().xy();
  if (Input::GetMouseButtonDown(0)) {
    pressedHere_ = PointerOnThisButton();
    pressedAt_ = pointer;
  }
  if (!Input::GetMouseButtonUp(0) || !pressedHere_) return false;
  pressedHere_ = false;
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const float swipe = kDragThresholdUnits * (canvas ? canvas->scaleFactor() : 1.0f);
  return Vector2::Distance(pointer, pressedAt_) < swipe && PointerOnThisButton();
}

bool LevelButtonController::PointerOnThisButton() const {
  Graphic* hit = EventSystem::RaycastUi(Input::mousePosition().xy());
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (t == &btnLevel->transform()) return true;
  }
  return false;
}

void LevelButtonController::ShakeLock() {
  auto* lock = lockImg ? dynamic_cast<RectTransform*>(&lockImg->transform()) : nullptr;
  if (!lock) return;
  // A tap during a wobble starts it again from home, never from a swung-out place.
  Tweens::Kill(*lock, true);
  Tweens::AnchorPosX(*lock, lock->anchoredPosition.x + kShakeReach, kShakeSwing)
      .SetEase(Ease::InOutSine)
      .SetLoops(kShakeSwings, LoopType::Yoyo)
      .SetClock(TweenClock::RealTime);
}

}  // namespace game
