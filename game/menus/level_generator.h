#pragma once
// The level select's builder: on its first frame it measures the page area and the button
// template, works out how many buttons a page holds, and builds every page of level buttons,
// unlocked from the catalogue's authored flags plus the levels the player has won.
//
// Pages are copies of `pageTemplate`, a template of the page area's own look and size (the
// engine copies templates, not scene objects), placed side by side inside `levelHolder`, one page
// width apart. Swiping between them belongs to the scroll view the scene puts around them.

#include <cstdint>
#include <set>
#include <string>

#include "game/progress/level_data_base.h"
#include "platform/engine.h"

namespace game {

class LevelGenerator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> levelHolder;
  std::string pageTemplate;  // resource path of a page
  std::string levelBtn;      // resource path of the button; carries a LevelButtonController
  engine::Ref<engine::GameObject> thisCanvas;
  engine::Vector2 btnLevelsSpacing;
  LevelDataBase* levelData = nullptr;  // none: the run's level catalogue

  engine::Rect pnlDimensions;
  engine::Rect iconDimensions;
  std::int32_t amountPerPage = 0;
  std::int32_t currentLevelCount = 0;
  std::int32_t totalPage = 0;

  void Start() override;
  void OnSelectLevel(std::int32_t index);
  void OnLevelLock(std::int32_t index);

 private:
  void LoadPnls(std::int32_t pages);
  void SetUpGrid(engine::GameObject& page);
  void LoadLevelButton(std::int32_t numOfLevels, engine::GameObject& parentsObject);
  // Copies the saved unlocked list onto the catalogue, passing over positions it does not have.
  void ApplySavedProgress();
  engine::Sequence LoadSceneChoose(std::int32_t index);

  std::set<std::int32_t> reportedPositions_;  // bad saved positions already in the log
};

}  // namespace game
