#pragma once
// One button of the level select: unlocked (its number shows and a press loads its level) or
// locked (mask and lock picture over it, not pressable), and the selected and normal looks that
// the button's own wiring may use.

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
  std::array<std::string, 2> imgBackGroundBtn;  // the normal and the selected background

  void SetLevelLock(std::int32_t lvIndex, LevelAction action);
  void OnButtonSelect(std::int32_t btnIndex, LevelAction action);
  void UnLockLevel();
  void SetGifBox();
  void SelectItem();
  void DeselectItem();

 private:
  // Only the listeners this component added go: the template's own wiring stays.
  void ReplaceClick(std::int32_t level, LevelAction action);
};

}  // namespace game
