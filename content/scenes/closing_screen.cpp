#include "content/scenes/closing_screen.h"

#include "content/scenes/characters.h"
#include "content/scenes/coin_display.h"
#include "content/scenes/scene_fade.h"
#include "content/scenes/sound_managers.h"
#include "content/scenes/stage_parts.h"
#include "content/scenes/ui_characters.h"
#include "content/scenes/ui_kit.h"
#include "game/audio/button_play_sfx_controller.h"
#include "game/menus/closing_screen.h"
#include "game/menus/load_scene_controller.h"
#include "game/menus/scene_names.h"
#include "game/menus/screen_back.h"

namespace content {

using namespace engine;

namespace {
// The coin bar's row at the top, as on the menu, and the column under it: the title's top to
// Menu's foot.
constexpr float kTopRowHeight = 180;
constexpr Vector2 kColumnSize{1000, 1400};
constexpr float kCharacterScale = 180;
constexpr Vector2 kGroundSize{700, 40};

// The runner home at last, beside the cat, on a strip of the stage's ground.
void BuildRunnerAndCat(GameObject& column) {
  Image& ground = ui::MakePanel(column, "Ground", {0.5f, 0.5f}, {0, -60}, kGroundSize,
                                Color::FromBytes(120, 86, 70));
  ground.cornerRadius = kGroundSize.y / 2;
  ground.raycastTarget = false;
  ui::MakeCharacter(column, "Runner", RunnerSkeleton(), {-130, -40}, kCharacterScale, "win1");
  ui::MakeCharacter(column, "Cat", CatSkeleton(), {130, -40}, kCharacterScale).flipX = true;
}

// The player's figures on a card of their own.
game::ClosingScreen& BuildFigures(GameObject& column, GameObject& screen) {
  Image& card =
      ui::MakePanel(column, "Figures", {0.5f, 0.5f}, {0, -260}, {820, 260}, ui::palette::kCream);
  card.cornerRadius = 50;
  card.raycastTarget = false;
  auto& closing = screen.AddComponent<game::ClosingScreen>();
  closing.txtLevelsWon =
      ui::MakeLabel(card.gameObject(), "txtLevelsWon", "", {0.5f, 0.5f}, {0, 55}, {760, 90}, 60)
          .ref<Text>();
  closing.txtCoinsTotal =
      ui::MakeLabel(card.gameObject(), "txtCoinsTotal", "", {0.5f, 0.5f}, {0, -55}, {760, 90}, 60)
          .ref<Text>();
  return closing;
}

}  // namespace

void BuildClosingScreen() {
  BuildSoundManagers();
  BuildCamera(-5, -5, 5, 5);
  GameObject& screen = ui::MakeCanvas("CanvasEnding");
  GameObject& area = ui::MakeSafeArea(screen);
  GameObject& room = ui::MakeFrame(area, "Room", {.top = kTopRowHeight});
  GameObject& column = ui::MakeElement(room, "Column", {0.5f, 0.5f}, {0, 0}, kColumnSize);
  ui::FitToParent(column, 10);
  ui::MakeTitle(column, "Title", "You did it!", {0.5f, 0.5f}, {0, 590}, {1000, 220}, 140,
                ui::palette::kOrange);
  ui::MakeLabel(column, "Tagline", "That was the last level", {0.5f, 0.5f}, {0, 420}, {1000, 90},
                58);
  BuildRunnerAndCat(column);
  BuildFigures(column, screen);
  Button& menu = ui::MakeButton(column, "btnMenu", "Menu", {0.5f, 0.5f}, {0, -560}, {520, 170},
                                ui::palette::kGreen, 80);
  menu.gameObject().AddComponent<game::LoadSceneController>().nameScene = game::kMainMenuSceneName;
  menu.gameObject().AddComponent<game::ButtonPlaySFXController>();
  // Back does what Menu does: nothing lies behind this screen but the game already done.
  screen.AddComponent<game::ScreenBack>().btnBack = menu.ref<Button>();
  ShowCoinBar(kMenuCoinBar);
  BuildSceneFade();
}

}  // namespace content
