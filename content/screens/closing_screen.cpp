#include "content/screens/closing_screen.h"

#include "content/screens/coin_display.h"
#include "content/screens/scene_fade.h"
#include "content/setup/sound_managers.h"
#include "content/stage/stage_parts.h"
#include "content/ui/ui_characters.h"
#include "content/ui/ui_kit.h"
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
constexpr float kClosingTopRowHeight = 180;
constexpr Vector2 kClosingColumnSize{1000, 1400};
constexpr float kClosingColumnSplit = -150;  // between the ground and the figures

// The player's figures on a card of their own.
void BuildFigures(GameObject& column, GameObject& screen) {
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
}

}  // namespace

void BuildClosingScreen() {
  BuildSoundManagers();
  BuildCamera(-5, -5, 5, 5);
  GameObject& screen = ui::MakeCanvas("CanvasEnding");
  GameObject& area = ui::MakeSafeArea(screen);
  // Turned sideways, the title and the characters stand left of the figures and Menu.
  GameObject& column = ui::MakeColumnBelowTopRow(area, kClosingTopRowHeight, kClosingColumnSize,
                                                 kClosingColumnSplit);
  ui::MakeTitle(column, "Title", "You did it!", {0.5f, 0.5f}, {0, 590}, {1000, 220}, 140,
                ui::palette::kOrange);
  ui::MakeLabel(column, "Tagline", "That was the last level", {0.5f, 0.5f}, {0, 420}, {1000, 90},
                58);
  // The runner home at last, beside the cat.
  ui::MakeRunnerAndCat(column, {.feet = {0, -40},
                                .apart = 260,
                                .scale = 180,
                                .groundWidth = 700,
                                .runnerAnimation = "win1"});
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
