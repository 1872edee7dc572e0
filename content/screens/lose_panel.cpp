#include "content/screens/lose_panel.h"

#include "content/screens/reward_buttons.h"
#include "content/ui/ui_kit.h"
#include "game/menus/back_card.h"
#include "game/results/lose_controller.h"

namespace content {

using namespace engine;

namespace {
// Over the level's own canvases, under the screen fade.
constexpr int kLoseOrder = 4;
}  // namespace

GameObject& BuildLosePanel() {
  using namespace ui;
  GameObject& canvas = MakeCanvas("CanvasLose", kLoseOrder);
  Image& shade = MakeCover(canvas, "pnlLose", palette::kShade);
  GameObject& panel = shade.gameObject();
  auto& controller = panel.AddComponent<game::LoseController>();

  Image& card = MakePanel(panel, "Card", {0.5f, 0.5f}, {0, 0}, {760, 860}, palette::kCream);
  card.cornerRadius = 60;
  GameObject& face = card.gameObject();
  MakeLabel(face, "Title", "Oh no!", {0.5f, 1}, {0, -70}, {660, 130}, 96);
  // Its press pays nothing on this panel.
  MakeRewardCoinsWinLose(face, "btnRewardCoinsLose", game::TypeButtonMultiplyCoins::Lose, {0.5f, 0},
                         {0, 410});
  controller.btnReset =
      MakeButton(face, "btnReset", "Try again", {0.5f, 0}, {0, 230}, {520, 150}, palette::kGreen)
          .ref<Button>();
  controller.btnSelectLv =
      MakeButton(face, "btnSelectLv", "Levels", {0.5f, 0}, {0, 60}, {520, 140}, palette::kBlue)
          .ref<Button>();
  // As on the win panel: no run to close the panel onto, so back goes back a screen.
  panel.AddComponent<game::BackCard>().btnClose = controller.btnSelectLv;
  panel.SetActive(false);
  return canvas;
}

}  // namespace content
