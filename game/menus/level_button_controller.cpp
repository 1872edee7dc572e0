/*
 * Switches a level button's look and its click action. SetLevelLock and OnButtonSelect both go
 * through ReplaceClick, so the button holds one action added from code at a time, and they differ
 * only in whether it can be pressed. UnLockLevel changes the look and leaves the action alone.
 */
#include "game/menus/level_button_controller.h"

namespace game {

using namespace engine;

namespace {
// Stored as given, as the scenes' own colours are: it shows as opaque white.
constexpr Color kUnlockedColor{255, 255, 255, 255};
}  // namespace

void LevelButtonController::ReplaceClick(std::int32_t level, LevelAction action) {
  btnLevel->onClick.RemoveAllListeners();
  // The level is captured by value, so each button passes on its own number when pressed.
  btnLevel->onClick.AddListener([level, action = std::move(action)] { action(level); });
}

void LevelButtonController::SetLevelLock(std::int32_t lvIndex, LevelAction action) {
  btnLevel->interactable = false;
  ReplaceClick(lvIndex, std::move(action));
}

void LevelButtonController::OnButtonSelect(std::int32_t btnIndex, LevelAction action) {
  btnLevel->interactable = true;
  ReplaceClick(btnIndex, std::move(action));
}

void LevelButtonController::UnLockLevel() {
  btnLevel->interactable = true;
  if (Text* label = nameLevel->GetComponentInChildren<Text>(true)) label->color = kUnlockedColor;
  maskLevel->SetActive(false);
  lockImg->SetActive(false);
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

}  // namespace game
