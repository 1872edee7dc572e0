#include "content/screens/win_panel.h"

#include "content/screens/coin_display.h"
#include "content/screens/reward_buttons.h"
#include "content/ui/ui_kit.h"
#include "game/menus/back_card.h"
#include "game/progress/catalogues.h"
#include "game/results/win_controller.h"
#include "platform/engine/particles.h"

namespace content {

using namespace engine;

namespace {

// Over the level's own canvases, under the screen fade.
constexpr int kWinOrder = 4;
constexpr Color kGold = Color::FromBytes(255, 200, 60);

// Sparks bursting over one corner of the card while the panel celebrates, in real time so a
// paused game still shows them.
GameObject& MakeFirework(GameObject& card, const std::string& name, Vector2 anchor,
                         Vector2 position, Color color) {
  GameObject& burst = ui::MakeElement(card, name, anchor, position, {40, 40});
  auto& sparks = burst.AddComponent<UiParticleSystem>();
  sparks.playOnAwake = true;
  sparks.unscaledTime = true;
  sparks.looping = true;
  sparks.burstCount = 30;
  sparks.emissionRate = 24;
  sparks.startLifetime = 0.9f;
  sparks.startSpeedMin = 180;
  sparks.startSpeedMax = 360;
  sparks.gravity = {0, -320};
  sparks.startColor = color;
  sparks.endColor = {color.r, color.g, color.b, 0};
  sparks.startSize = 26;
  sparks.endSize = 8;
  return burst;
}

}  // namespace

game::WinController& BuildWinPanel() {
  using namespace ui;
  GameObject& canvas = MakeCanvas("CanvasWin", kWinOrder);
  // The shade grows with the card, so the stage under it takes no presses once it shows.
  Image& shade = MakeCover(canvas, "pnlWin", palette::kShade);
  GameObject& panel = shade.gameObject();
  panel.SetTag("pnlWin");
  panel.transform().SetLocalScale(Vector3::zero());
  auto& controller = panel.AddComponent<game::WinController>();

  // The card keeps above the level's coin bar, which its rewards' coins fly to, and shrinks to
  // the room left at every window shape.
  GameObject& room = MakeSafeArea(panel, {.bottom = kLevelCoinBarTop + 20});
  Image& card = MakePanel(room, "Card", {0.5f, 0.5f}, {0, 0}, {860, 880}, palette::kCream);
  card.cornerRadius = 60;
  GameObject& face = card.gameObject();
  FitToParent(face, 20);
  controller.levelName =
      MakeLabel(face, "levelName", "Level", {0.5f, 1}, {0, -50}, {780, 130}, 96).gameObject().ref();
  MakeLabel(face, "Cleared", "Cleared!", {0.5f, 1}, {0, -175}, {780, 90}, 60, palette::kGreen);

  Image& coin = MakePanel(face, "Coin", {0.5f, 0.5f}, {-175, 95}, {110, 110}, kGold);
  coin.shape = ImageShape::Ellipse;
  coin.raycastTarget = false;
  Text& coins = MakeLabel(face, "txtCoins", "+ 0", {0.5f, 0.5f}, {90, 95}, {380, 130}, 96);
  coins.alignment = TextAnchor::Left;
  controller.txtCoins = coins.ref<Text>();

  // Between the coins it multiplies and the ways on, which share one row at the foot.
  MakeRewardCoinsWinLose(face, "btnRewardCoinsWin", game::TypeButtonMultiplyCoins::Win, {0.5f, 0},
                         {0, 260});
  controller.btnNextScene =
      MakeButton(face, "btnNextScene", "Next", {0.5f, 0}, {0, 60}, {280, 150}, palette::kGreen, 72)
          .ref<Button>();
  controller.btnRestart =
      MakeButton(face, "btnRestart", "Retry", {0.5f, 0}, {-290, 65}, {250, 140}, palette::kOrange)
          .ref<Button>();
  controller.btnSelectLevel =
      MakeButton(face, "btnSelectLevel", "Levels", {0.5f, 0}, {290, 65}, {250, 140}, palette::kBlue)
          .ref<Button>();
  // The run is over, so there is no level to close the panel onto: back goes back a screen.
  panel.AddComponent<game::BackCard>().btnClose = controller.btnSelectLevel;

  controller.firework = {
      MakeFirework(face, "FireworkLeft", {0, 1}, {40, 60}, palette::kPink).ref(),
      MakeFirework(face, "FireworkRight", {1, 1}, {-40, 60}, kGold).ref(),
  };
  controller.lv = &game::Catalogues::Levels();
  return controller;
}

std::vector<Ref<GameObject>> BuildStageFireworks(Vector2 centre) {
  struct Burst {
    Vector2 offset;
    Color color;
  };
  static constexpr Burst kBursts[] = {{{-1.5f, 2.6f}, ui::palette::kPink},
                                      {{0.5f, 3.2f}, kGold},
                                      {{2.5f, 2.6f}, ui::palette::kBlue}};
  std::vector<Ref<GameObject>> fireworks;
  for (const Burst& b : kBursts) {
    GameObject& object = GameObject::Create("FireWork");
    object.transform().SetPosition(Vector3(centre + b.offset));
    auto& sparks = object.AddComponent<ParticleSystem>();
    sparks.playOnAwake = true;
    sparks.looping = true;
    sparks.burstCount = 40;
    sparks.emissionRate = 30;
    sparks.startLifetime = 0.9f;
    sparks.startSpeedMin = 2;
    sparks.startSpeedMax = 4;
    sparks.gravity = {0, -3};
    sparks.startColor = b.color;
    sparks.endColor = {b.color.r, b.color.g, b.color.b, 0};
    sparks.startSize = 0.22f;
    // In front of the stage and its characters.
    sparks.sortingOrder = 30;
    object.SetActive(false);
    fireworks.push_back(object.ref());
  }
  return fireworks;
}

}  // namespace content
