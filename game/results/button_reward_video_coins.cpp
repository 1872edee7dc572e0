#include "game/results/button_reward_video_coins.h"

#include <string>

#include "game/audio/sound_sfx_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/results/adscontroll.h"
#include "game/results/coins_manager.h"
#include "game/results/reward_amount.h"
#include "game/results/vfx_coins_recive.h"
#include "platform/network.h"

namespace game {

using namespace engine;

void ButtonRewardVideoCoins::Start() {
  btn = RefOf(GetComponent<Button>());
  if (txtAmountCoins) txtAmountCoins->text = AmountLabel(amountCoins);
  if (Network::internetReachability() == NetworkReachability::NotReachable) {
    Debug::Log("Error. Check internet connection!");
    if (btn) btn->interactable = false;
  }
  if (btn) btn->onClick.AddListener([this] { RewardCoins(); });
}

void ButtonRewardVideoCoins::OnDestroy() {
  // The player may leave the scene before the wait is over; the reward was earned all the same.
  while (owed_ > 0) PayOwed();
}

void ButtonRewardVideoCoins::RewardCoins() {
  if (!Adscontroll::instance) {
    Debug::LogWarning("ButtonRewardVideoCoins: no reward gateway; no coins");
    return;
  }
  Event<> onRewarded;
  onRewarded.AddListener([self = ref<ButtonRewardVideoCoins>()] {
    if (!self) return;
    self->StartCoroutine(self->GrantCoins());
    Debug::Log("<color=yellow> run rewardADS coins </color>");
  });
  Adscontroll::instance->ShowRewardedAd(onRewarded);
}

Sequence ButtonRewardVideoCoins::GrantCoins() {
  // A grant never takes coins away, whatever the scene set.
  if (amountCoins <= 0) {
    Debug::LogWarning("ButtonRewardVideoCoins: amountCoins " + std::to_string(amountCoins) +
                      " is not a reward; nothing granted");
    co_return;
  }
  Time::SetTimeScale(1);
  if (FXCoinsFireWork) FXCoinsFireWork->Play();
  if (SoundSFXManager::instance) SoundSFXManager::instance->PlaySFX("CoinsDrop");
  if (auto* burst = FindObjectOfType<VFXCoinsRecive>()) {
    burst->AnimationCoins(transform().position(), amountCoins);
  }
  ++owed_;
  co_await WaitForSeconds(kGrantAfter);
  // A button that goes during the wait pays in OnDestroy; its sequences stop with it.
  PayOwed();
}

void ButtonRewardVideoCoins::PayOwed() {
  --owed_;
  GameDataManager::AddCoins(amountCoins);
  if (CoinsManager::intance) CoinsManager::intance->UpdateCoinsUIText();
}

}  // namespace game
