#include "content/setup/game_content.h"

#include <string>

#include "content/editor/editor_screen.h"
#include "content/level_format/level_file.h"
#include "content/level_format/user_level_import.h"
#include "content/screens/closing_screen.h"
#include "content/screens/coin_display.h"
#include "content/screens/loading_screen.h"
#include "content/screens/main_menu.h"
#include "content/screens/my_levels_card.h"
#include "content/screens/select_level.h"
#include "content/screens/shop.h"
#include "content/setup/content_paths.h"
#include "content/setup/game_settings.h"
#include "content/stage/level_builder.h"
#include "content/stage/scripted_runners.h"
#include "content/stage/stage_content.h"
#include "content/stage/test_stage.h"
#include "game/menus/scene_names.h"

namespace content {

void RegisterGameContent(engine::Engine& engine) {
  RegisterStageContent(engine);
  RegisterCoinTemplate(engine);
  RegisterShopTemplates(engine);
  RegisterSelectLevelTemplates(engine);
  ApplyGameSettings(ContentPath("settings.json"));
  // The game opens on the loading screen, which moves on to the next build index: the menu.
  engine.RegisterScene(game::kLoadingSceneName, BuildLoadingScreen);
  engine.RegisterScene(game::kMainMenuSceneName, BuildMainMenu);
  engine.RegisterScene(game::kSelectLevelSceneName, BuildSelectLevel);
  // Each level is read when its scene loads, so an edited file shows on the next load.
  std::vector<std::string> levels = ShippedLevelFiles();
  for (size_t i = 0; i < levels.size(); ++i) {
    engine.RegisterScene(game::LevelSceneName(static_cast<int>(i) + 1),
                         [path = levels[i]] { BuildLevelScene(path); });
  }
  // The stage with one of everything, for trying things out by hand.
  engine.RegisterScene("TestStage", BuildTestStage);
  engine.RegisterScene(kDemoSceneName, BuildScriptedRunnersDemo);  // the scripted runners at work
  engine.RegisterScene(game::kClosingSceneName, BuildClosingScreen);
  // After the shipped ones, so every scene before them keeps its build index.
  OfferUserLevelCheck();
  engine.RegisterScene(game::kUserLevelSceneName, BuildUserLevelScene);
  engine.RegisterScene(game::kMyLevelsSceneName, BuildMyLevelsScene);
  engine.RegisterScene(game::kEditorSceneName, BuildEditor);
}

}  // namespace content
