/*
 * Turns an existing UI element into a rewarded-video coin button: it adds the press, a label and a
 * particle effect, then hands references to the component that drives them. The gateway is built
 * first, so a screen that carries the button also has one.
 */
#include "content/scenes/reward_buttons.h"

#include "content/scenes/ui_kit.h"
#include "game/results/adscontroll.h"
#include "game/results/button_reward_video_coins.h"
#include "platform/engine/particles.h"

namespace content {

using namespace engine;

void BuildRewardGateway() { GameObject::Create("Adscontroll").AddComponent<game::Adscontroll>(); }

void MakeRewardVideoCoins(GameObject& button) {
  BuildRewardGateway();
  button.AddComponent<Button>();
  Text& amount = ui::MakeLabel(button, "txtAmountCoins", "", {0.5f, 0}, {0, 20}, {240, 60}, 40,
                               ui::palette::kWhite);

  GameObject& fx = ui::MakeElement(button, "FXCoinsFireWork", {0.5f, 0.5f}, {0, 0}, {20, 20});
  auto& firework = fx.AddComponent<UiParticleSystem>();
  // With looping off and the emission rate at zero, a play gives one burst of 40 particles, which
  // shrink from 36 to 12 and fade out.
  firework.looping = false;
  firework.duration = 0.3f;
  firework.burstCount = 40;
  firework.emissionRate = 0;
  firework.startLifetime = 0.8f;
  firework.startSpeedMin = 300;
  firework.startSpeedMax = 700;
  firework.gravity = {0, -900};
  firework.startColor = Color::FromBytes(255, 200, 40);
  firework.endColor = Color::FromBytes(255, 200, 40, 0);
  firework.startSize = 36;
  firework.endSize = 12;
  firework.raycastTarget = false;

  auto& reward = button.AddComponent<game::ButtonRewardVideoCoins>();
  reward.txtAmountCoins = amount.ref<Text>();
  reward.amountCoins = kFreeCoins;
  reward.FXCoinsFireWork = firework.ref<UiParticleSystem>();
}

}  // namespace content
