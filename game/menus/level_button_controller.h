#pragma once
// One button of the level select: unlocked (its number shows and a press loads its level) or
// locked (mask and lock picture over it, not pressable), and the selected and normal looks that
// the button's own wiring may use. A tap on a locked button answers with the game's refusal buzz
// and a wobble of its padlock, though the button itself stays unpressable.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine.h"

namespace game {

class LevelButtonController : public engine::Component {
 public:
  using LevelAction = std::function<void(std::int32_t)>;

  engine::Ref<engine::Button> btnLevel;
  engine::Ref<engine::GameObject> nameLevel;
  engine::Ref<engine::GameObject> maskLevel;
  engine::Ref<engine::GameObject> lockImg;
  engine::Ref<engine::Image> imgButton;
  engine::Ref<engine::Image> imgGifBox;
  engine::Ref<engine::GameObject> imgStar;      // shown on a level won without a hint
  std::array<std::string, 2> imgBackGroundBtn;  // the normal and the selected background

  void SetLevelLock(std::int32_t lvIndex, LevelAction action);
  void OnButtonSelect(std::int32_t btnIndex, LevelAction action);
  void UnLockLevel();
  void SetGifBox();
  void ShowWonWithoutHints(bool shown);
  void SelectItem();
  void DeselectItem();

  void Update() override;

 private:
  // A press and release on this button that did not travel far enough to be a swipe of the
  // pages, as the event system tells a click from a drag.
  bool TappedThisFrame();
  bool PointerOnThisButton() const;
  void ShakeLock();

  // Only the listeners this component added go: the template's own wiring stays.
  void ReplaceClick(std::int32_t level, LevelAction action);

  bool locked_ = false;
  bool pressedHere_ = false;
  engine::Vector2 pressedAt_;
};

}  // namespace game
