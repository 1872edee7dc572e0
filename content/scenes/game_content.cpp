#include "content/scenes/game_content.h"

#include <string>

#include "content/looks/looks.h"
#include "content/scenes/camera_rig.h"
#include "content/scenes/characters.h"
#include "content/scenes/coin_display.h"
#include "content/scenes/content_paths.h"
#include "content/scenes/game_settings.h"
#include "content/scenes/level_builder.h"
#include "content/scenes/level_file.h"
#include "content/scenes/loading_screen.h"
#include "content/scenes/main_menu.h"
#include "content/scenes/scripted_runners.h"
#include "content/scenes/select_level.h"
#include "content/scenes/shop.h"
#include "content/scenes/test_stage.h"
#include "content/scenes/tile_templates.h"
#include "game/progress/catalogues.h"
#include "platform/engine/physics.h"

namespace content {

void RegisterGameContent(engine::Engine& engine) {
  engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
  game::Catalogues::SetFolder(ContentPath("catalogues"));
  looks::RegisterLooks(engine);
  RegisterTileTemplates(engine);
  RegisterCameraRig(engine);
  RegisterCoinTemplate(engine);
  RegisterShopTemplates(engine);
  RegisterSelectLevelTemplates(engine);
  ApplyGameSettings(ContentPath("settings.json"));
  // The game opens on the loading screen, which moves on to the next build index: the menu.
  engine.RegisterScene(kLoadingSceneName, BuildLoadingScreen);
  engine.RegisterScene(kMainMenuSceneName, BuildMainMenu);
  engine.RegisterScene(kSelectLevelSceneName, BuildSelectLevel);
  // Each level is read when its scene loads, so an edited file shows on the next load.
  std::vector<std::string> levels = ShippedLevelFiles();
  for (size_t i = 0; i < levels.size(); ++i) {
    engine.RegisterScene(std::to_string(i + 1), [path = levels[i]] { BuildLevelScene(path); });
  }
  // The stage with one of everything, for trying things out by hand.
  engine.RegisterScene("TestStage", BuildTestStage);
  engine.RegisterScene(kDemoSceneName, BuildScriptedRunnersDemo);  // the scripted runners at work
}

}  // namespace content
