#include "game/results/button_claim_gif_box.h"

#include "game/audio/sound_sfx_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/results/adscontroll.h"
#include "game/results/coins_manager.h"
#include "game/results/gif_box_controller.h"
#include "game/results/reward_amount.h"
#include "platform/file_commit.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace game {

using namespace engine;

void ButtonClaimGifBox::Start() {
  btn = RefOf(GetComponent<Button>());
  if (txtAmountCoins) txtAmountCoins->text = AmountLabel(amountCoins);
  if (btn) btn->onClick.AddListener([this] { RewardVideoAdsCoinsClaim(); });
}

void ButtonClaimGifBox::SetGifBoxSate(const std::string& state) {
  if (state == "idle") SetAnimation(idle, false, 1);
  currentState = state;
}

// A name already playing returns early, even with a different loop or timeScale. currentAnimation
// changes only once the skeleton has been given the animation.
void ButtonClaimGifBox::SetAnimation(const Animation& animation, bool loop, float timeScale) {
  if (animation.name() == currentAnimation) return;
  if (!skeletonAnimation || !animation) return;
  skeletonAnimation->SetAnimation(0, animation, loop).timeScale = timeScale;
  currentAnimation = std::string(animation.name());
}

void ButtonClaimGifBox::RewardVideoAdsCoinsClaim() {
  // Presses come faster than the claim ends; only the first of an opening may pay.
  if (claimed_) return;
  if (!Adscontroll::instance) {
    Debug::LogWarning("ButtonClaimGifBox: no reward gateway; the claim waits");
    return;
  }
  // Set after the gateway check, so a press that found no gateway can be tried again.
  claimed_ = true;
  if (btn) btn->interactable = false;
  Event<> onRewarded;
  onRewarded.AddListener([self = ref<ButtonClaimGifBox>()] {
    if (!self) return;
    self->StartCoroutine(self->ShowFXClaim());
    Debug::Log("run rewardVideo Claim coins");
  });
  Adscontroll::instance->ShowRewardedAd(onRewarded);
}

Sequence ButtonClaimGifBox::ShowFXClaim() {
  SetGifBoxSate("idle");
  co_await WaitForSecondsRealtime(kCoinsAfter);
  if (fxGifBox) {
    Tweens::LocalScale(*fxGifBox, 1.0f, kTweenSeconds)
        .SetEase(Ease::InOutBack)
        .SetClock(TweenClock::RealTime);
  }
  {
    // The flag and the coins land together: the offer is spent exactly when it has paid.
    FileCommit together;
    PlayerPrefs::SetInt(GifBoxController::kGiftBoxKey, 1);
    GameDataManager::AddCoins(amountCoins);
  }
  if (CoinsManager::intance) CoinsManager::intance->UpdateCoinsUIText();
  if (SoundSFXManager::instance) SoundSFXManager::instance->PlaySFX("Win");
  co_await WaitForSecondsRealtime(kCloseAfter);
  ClosePanel();
}

void ButtonClaimGifBox::ClosePanel() {
  if (!pnlGifBox) return;
  // In-back, not the opening's in-out-back: the same swell before it goes, but in-out-back also
  // overshoots its end, which for a scale heading to nothing is past zero, the panel inside out
  // (its labels upside down).
  Tweens::LocalScale(*pnlGifBox, 0.0f, kTweenSeconds)
      .SetEase(Ease::InBack)
      .SetClock(TweenClock::RealTime);
}

}  // namespace game
