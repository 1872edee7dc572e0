#include "game/menus/level_generator.h"

#include <cmath>
#include <memory>

#include "game/audio/sound_sfx_manager.h"
#include "game/menus/level_button_controller.h"
#include "game/menus/scene_names.h"
#include "game/progress/catalogues.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/hints_used.h"

namespace game {

using namespace engine;

namespace {

// Cells of `cell` with `gap` between them that fit in `length`: the gaps come between buttons
// only, so one gap is added back before dividing.
std::int32_t Fits(float length, float cell, float gap) {
  // With a length of 500, cells of 100 and gaps of 20 this is 520 / 120 = 4.33, so 4: four cells
  // and three gaps take 460, and a fifth cell would need 580.
  return static_cast<std::int32_t>(std::floor((length + gap) / (cell + gap)));
}

}  // namespace

void LevelGenerator::Start() {
  if (!levelData) levelData = &Catalogues::Levels();
  // The reference cast throws std::bad_cast if the holder's transform is not a RectTransform.
  pnlDimensions = dynamic_cast<RectTransform&>(levelHolder->transform()).rect();
  iconDimensions = TemplateRect(levelBtn);
  std::int32_t columns = Fits(pnlDimensions.width, iconDimensions.width, btnLevelsSpacing.x);
  std::int32_t rows = Fits(pnlDimensions.height, iconDimensions.height, btnLevelsSpacing.y);
  if (columns < 1 || rows < 1) {
    // A page that holds no button would make the page count a division by zero.
    Debug::LogError("[LevelGenerator] The level button (" + std::to_string(iconDimensions.width) +
                    " x " + std::to_string(iconDimensions.height) +
                    ") does not fit the page area (" + std::to_string(pnlDimensions.width) + " x " +
                    std::to_string(pnlDimensions.height) +
                    "): laying out at least one column and one row.");
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
  }
  amountPerPage = columns * rows;
  // Rounded up so that a part-filled last page counts: 25 levels at 12 a page give 2.08, hence 3
  // pages. An empty catalogue gives 0 pages.
  totalPage = static_cast<std::int32_t>(
      std::ceil(static_cast<float>(levelData->LevelCount()) / static_cast<float>(amountPerPage)));
  LoadPnls(totalPage);
}

void LevelGenerator::LoadPnls(std::int32_t pages) {
  for (std::int32_t p = 1; p <= pages; ++p) {
    GameObject& page = Resources::Instantiate(pageTemplate);
    page.transform().SetParent(&thisCanvas->transform(), false);
    page.transform().SetParent(&levelHolder->transform(), true);
    page.SetName("Page - " + std::to_string(p));
    // Pages count from 1, so with a width of 960 the first three sit at x 0, 960 and 1920.
    page.transform().SetLocalPosition({pnlDimensions.width * static_cast<float>(p - 1), 0, 0});
    SetUpGrid(page);
    // The last page takes what is left: with 25 levels at 12 a page, 24 are already placed and it
    // gets 1. This relies on LoadLevelButton having moved currentLevelCount on for the earlier
    // pages.
    levelData->SetLevelCount(p == pages ? levelData->LevelCount() - currentLevelCount
                                        : amountPerPage);
    LoadLevelButton(levelData->SetLevelCount(), page);
  }
}

void LevelGenerator::SetUpGrid(GameObject& page) {
  auto& grid = page.AddComponent<GridLayoutGroup>();
  // The same measured size went into the count of buttons per page, so the layout and the count
  // agree.
  grid.cellSize = {iconDimensions.width, iconDimensions.height};
  grid.childAlignment = ChildAlignment::MiddleCenter;
  grid.spacing = btnLevelsSpacing;
}

// Runs again for each page built, so reportedPositions_ is what keeps a bad position from being
// logged once per page.
void LevelGenerator::ApplySavedProgress() {
  const auto& saved = GameDataManager::GetAllLevelUnlocked();
  for (std::int32_t k = 0; k < saved.Size(); ++k) {
    std::int32_t position = GameDataManager::GetLevelUnlocked(k);
    // Positions count from 0: a catalogue of 20 levels takes 0 to 19, while 20 or -1 is skipped.
    if (position >= 0 && position < levelData->LevelCount()) {
      levelData->UnlockLevel(position);
      continue;
    }
    // A catalogue shortened since the save: the rest of the progress still shows, and the
    // save keeps the entry in case the level comes back.
    if (reportedPositions_.insert(position).second) {
      Debug::LogWarning("[LevelGenerator] Skipped the saved unlocked level position " +
                        std::to_string(position) + ": the catalogue has " +
                        std::to_string(levelData->LevelCount()) + " levels.");
    }
  }
}

void LevelGenerator::LoadLevelButton(std::int32_t numOfLevels, GameObject& parentsObject) {
  ApplySavedProgress();
  for (std::int32_t j = 1; j <= numOfLevels; ++j) {
    Level level = levelData->GetLevel(currentLevelCount);
    ++currentLevelCount;
    std::int32_t number = currentLevelCount;
    GameObject& button = Resources::Instantiate(levelBtn);
    auto* controller = button.GetComponent<LevelButtonController>();
    button.transform().SetParent(&thisCanvas->transform(), false);
    button.transform().SetParent(&parentsObject.transform(), true);
    button.SetName(std::to_string(j));
    if (Text* label = button.GetComponentInChildren<Text>(true))
      label->text = std::to_string(number);
    if (!controller) {
      Debug::LogError("[LevelGenerator] The level button template has no LevelButtonController.");
      continue;
    }
    auto self = ref<LevelGenerator>();
    // A win opens the next level, so only a level with one after it can show its win.
    const bool won = number < levelData->LevelCount() && levelData->GetLevel(number).isUncloked;
    controller->ShowWonWithoutHints(won && HintsUsed(number) == 0);
    if (level.isUncloked) {
      controller->UnLockLevel();
      controller->OnButtonSelect(number, [self](std::int32_t n) {
        if (self) self->OnSelectLevel(n);
      });
    } else {
      controller->SetLevelLock(number, [self](std::int32_t n) {
        if (self) self->OnLevelLock(n);
      });
    }
  }
}

void LevelGenerator::OnSelectLevel(std::int32_t index) {
  SoundSFXManager::instance->PlaySFX("Click");
  StartCoroutine(LoadSceneChoose(index));
}

void LevelGenerator::OnLevelLock(std::int32_t index) { Debug::Log(std::to_string(index)); }

Sequence LevelGenerator::LoadSceneChoose(std::int32_t index) {
  // A level that is not part of the game yields no load: the engine has logged it.
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(LevelSceneName(index));
  if (!load) co_return;
  while (!load->isDone()) co_await NextFrame();
}

}  // namespace game
