#include "content/screens/main_menu.h"

#include "content/screens/coin_display.h"
#include "content/screens/scene_fade.h"
#include "content/screens/settings_panel.h"
#include "content/screens/shop.h"
#include "content/setup/sound_managers.h"
#include "content/stage/stage_parts.h"
#include "content/ui/ui_characters.h"
#include "content/ui/ui_kit.h"
#include "game/audio/button_play_sfx_controller.h"
#include "game/menus/back_card.h"
#include "game/menus/button_play_main.h"
#include "game/menus/load_scene_controller.h"
#include "game/menus/quit_confirm_controller.h"
#include "game/menus/scene_names.h"
#include "game/menus/screen_back.h"

namespace content {

using namespace engine;

namespace {
// Settings' row at the top, and the column under it, from the title's top to Shop's foot.
constexpr float kTopRowHeight = 180;
constexpr Vector2 kColumnSize{1000, 1460};
constexpr float kColumnSplit = -260;  // between the ground and Play

// The card back asks with, when nothing else is open: over a shade that keeps the menu under it
// from taking presses.
void BuildQuitCard(GameObject& canvas) {
  GameObject& panel = ui::MakeCover(canvas, "pnlQuit", ui::palette::kShade).gameObject();
  Image& card = ui::MakePanel(panel, "Card", {0.5f, 0.5f}, {0, 0}, {820, 520}, ui::palette::kCream);
  card.cornerRadius = 60;
  ui::MakeLabel(card.gameObject(), "Title", "Quit Pawpath?", {0.5f, 1}, {0, -70}, {760, 130}, 80);
  Button& quit = ui::MakeButton(card.gameObject(), "btnQuit", "Quit", {0.5f, 0}, {-190, 70},
                                {340, 150}, ui::palette::kOrange, 64);
  Button& stay = ui::MakeButton(card.gameObject(), "btnStay", "Stay", {0.5f, 0}, {190, 70},
                                {340, 150}, ui::palette::kGreen, 64);
  auto& confirm = canvas.AddComponent<game::QuitConfirmController>();
  confirm.pnlQuit = panel.ref();
  confirm.btnQuit = quit.ref<Button>();
  confirm.btnStay = stay.ref<Button>();
  panel.AddComponent<game::BackCard>().btnClose = stay.ref<Button>();
  auto& back = canvas.AddComponent<game::ScreenBack>();
  back.way = game::ScreenBack::Way::OpenCard;
  back.card = panel.ref();
}

// The Shop button wears the coin display's "alert" marker, lit while the coins buy an outfit.
void BuildShopButton(GameObject& column, GameObject& screen) {
  Button& shop = ui::MakeButton(column, "btnShop", "Shop", {0.5f, 0.5f}, {340, -650}, {300, 150},
                                ui::palette::kPink, 64);
  shop.gameObject().AddComponent<game::ButtonPlaySFXController>();
  Image& alert =
      ui::MakePanel(shop.gameObject(), "Alert", {1, 1}, {10, 10}, {56, 56}, ui::palette::kWhite);
  alert.shape = ImageShape::Ellipse;
  alert.raycastTarget = false;
  alert.gameObject().SetTag("alert");
  BuildShopPanel(screen, shop);
}

}  // namespace

void BuildMainMenu() {
  BuildSoundManagers();
  BuildCamera(-5, -5, 5, 5);
  GameObject& screen = ui::MakeCanvas("CanvasMainMenu");
  GameObject& area = ui::MakeSafeArea(screen);
  // Top left: the coin bar has the top right.
  Button& settings = ui::MakeButton(area, "btnSettings", "Settings", {0, 1}, {40, -40}, {300, 120},
                                    ui::palette::kBlue, 52);
  settings.gameObject().AddComponent<game::ButtonPlaySFXController>();
  // The menu's column, from the title to the row of Levels and Shop, shrinks to the room below
  // Settings and the coin bar at every window shape.
  // Turned sideways, the title and the characters stand left of the buttons.
  GameObject& column = ui::MakeColumnBelowTopRow(area, kTopRowHeight, kColumnSize, kColumnSplit);
  ui::MakeTitle(column, "Title", "Pawpath", {0.5f, 0.5f}, {0, 590}, {1000, 260}, 160,
                ui::palette::kOrange);
  ui::MakeLabel(column, "Tagline", "Lead the runner to the cat", {0.5f, 0.5f}, {0, 420}, {1000, 90},
                54);

  ui::MakeRunnerAndCat(column, {.feet = {0, -90}, .apart = 400, .scale = 210, .groundWidth = 820});

  Button& play = ui::MakeButton(column, "btnPlay", "Play", {0.5f, 0.5f}, {0, -410}, {560, 200},
                                ui::palette::kGreen, 96);
  play.gameObject().AddComponent<game::ButtonPlayMain>();
  play.gameObject().AddComponent<game::ButtonPlaySFXController>();
  Button& levels = ui::MakeButton(column, "btnLevels", "Levels", {0.5f, 0.5f}, {-340, -650},
                                  {300, 150}, ui::palette::kBlue, 64);
  levels.gameObject().AddComponent<game::LoadSceneController>().nameScene =
      game::kSelectLevelSceneName;
  levels.gameObject().AddComponent<game::ButtonPlaySFXController>();
  // Between them: drawing a level of one's own.
  Button& create = ui::MakeButton(column, "btnCreate", "Create", {0.5f, 0.5f}, {0, -650},
                                  {300, 150}, ui::palette::kOrange, 64);
  create.gameObject().AddComponent<game::LoadSceneController>().nameScene = game::kEditorSceneName;
  create.gameObject().AddComponent<game::ButtonPlaySFXController>();
  // Its panel goes over the whole screen, after the menu's own elements, so it covers them all.
  BuildShopButton(column, screen);
  OpenSettingsWith(settings, BuildSettingsPanel(screen));
  BuildQuitCard(screen);
  ShowCoinBar(kMenuCoinBar);
  // The shop's free coins fly onto the bar from here.
  BuildCoinBurst();
  BuildSceneFade();
}

}  // namespace content
