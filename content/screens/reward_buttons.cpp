/*
 * Assembles the two kinds of reward button: visuals first, then the game component that gets refs
 * to them and the coin amount or multiplier. Both builders call BuildRewardGateway first, so a
 * screen that carries either button needs no separate call for it. The labels are made empty here,
 * and their text is left to the component that holds them.
 */
#include "content/screens/reward_buttons.h"

#include "content/ui/ui_kit.h"
#include "game/results/adscontroll.h"
#include "game/results/button_reward_video_coins.h"
#include "platform/engine/particles.h"

namespace content {

using namespace engine;

void BuildRewardGateway() { GameObject::Create("Adscontroll").AddComponent<game::Adscontroll>(); }

void MakeRewardVideoCoins(GameObject& button) {
  BuildRewardGateway();
  // The element passed in must not have a Button yet, as this adds one.
  button.AddComponent<Button>();
  Text& amount = ui::MakeLabel(button, "txtAmountCoins", "", {0.5f, 0}, {0, 20}, {240, 60}, 40,
                               ui::palette::kWhite);

  // At a steady speed a spark covers between 300 * 0.8 = 240 and 700 * 0.8 = 560 units in its
  // life.
  UiParticleSystem& firework = ui::MakeSparkBurst(button, "FXCoinsFireWork",
                                                  {.count = 40,
                                                   .lifetime = 0.8f,
                                                   .speedMin = 300,
                                                   .speedMax = 700,
                                                   .startSize = 36,
                                                   .endSize = 12,
                                                   .color = Color::FromBytes(255, 200, 40)});

  auto& reward = button.AddComponent<game::ButtonRewardVideoCoins>();
  reward.txtAmountCoins = amount.ref<Text>();
  reward.amountCoins = kFreeCoins;
  reward.FXCoinsFireWork = firework.ref<UiParticleSystem>();
}

Button& MakeRewardCoinsWinLose(GameObject& parent, const std::string& name,
                               game::TypeButtonMultiplyCoins kind, Vector2 anchor,
                               Vector2 position) {
  using namespace ui;
  BuildRewardGateway();
  constexpr Vector2 kSize{420, 140};
  constexpr Color kGold = Color::FromBytes(255, 200, 60);
  Button& button = MakeButton(parent, name, "", anchor, position, kSize, palette::kPink);
  GameObject& face = button.gameObject();

  // Children 0, 1 and 2 are the ones whose look follows the button's state; each is drawn white
  // (what "on" looks like) and keeps its colour in a child of its own.
  Image& video = MakePanel(face, "Video", {0, 0.5f}, {40, 0}, {96, 68}, palette::kWhite);
  video.cornerRadius = 16;
  // The decorations refuse raycasts so that a press on them reaches the button's face underneath.
  video.raycastTarget = false;
  // The same pink as the button's face, so the lens looks like a hole cut through the white mark.
  Image& lens =
      MakePanel(video.gameObject(), "Lens", {0.5f, 0.5f}, {0, 0}, {34, 34}, palette::kPink);
  lens.shape = ImageShape::Ellipse;
  lens.raycastTarget = false;

  Text& multiplier = MakeLabel(face, "textMultiplyCoins", "", {0.5f, 0.5f}, {0, 0}, {200, 120}, 80,
                               palette::kWhite);

  Image& rim = MakePanel(face, "Coin", {1, 0.5f}, {-40, 0}, {92, 92}, palette::kWhite);
  rim.shape = ImageShape::Ellipse;
  rim.raycastTarget = false;
  // 70 inside 92 leaves a white rim 11 wide all round.
  Image& coin = MakePanel(rim.gameObject(), "Gold", {0.5f, 0.5f}, {0, 0}, {70, 70}, kGold);
  coin.shape = ImageShape::Ellipse;
  coin.raycastTarget = false;

  // Made after the three marks, so they keep child indexes 0, 1 and 2. Unscaled time lets the
  // sparkle run even while the game's time scale is zero.
  UiParticleSystem& sparkle =
      MakeSparkBurst(face, "coinsReciveFX", {.color = kGold, .unscaledTime = true});

  auto& reward = face.AddComponent<game::ButtonRewardCoinsWinLose>();
  reward.typeCoinsTake = kind;
  reward.amountMutipllyCoins = kWinMultiplier;
  reward.textMultiplyCoins = multiplier.ref<Text>();
  reward.coinsReciveFX = sparkle.ref<UiParticleSystem>();
  return button;
}

}  // namespace content
