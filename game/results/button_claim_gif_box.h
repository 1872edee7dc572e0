#pragma once
// The gift box's Claim button. A press passes through the reward gateway, which starts the claim:
// the box opens, and a second later the coins arrive, the "giftbox" flag is stored and the claim
// effect grows; two seconds after that the panel closes. Everything runs on real time, so the
// box works on a paused level.
//
// One claim per opening: presses after the first do nothing, and the flag is stored in the same
// step as the coins, so leaving the level during the wait loses neither the coins nor the offer.

#include <cstdint>
#include <string>

#include "platform/engine.h"
#include "platform/skeleton_graphic.h"

namespace game {

class ButtonClaimGifBox : public engine::Component {
 public:
  static constexpr float kCoinsAfter = 1.0f;  // seconds of real time
  static constexpr float kCloseAfter = 2.0f;
  static constexpr float kTweenSeconds = 0.5f;

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::RectTransform> fxGifBox;   // rests at zero scale
  engine::Ref<engine::RectTransform> pnlGifBox;  // closed at the end of the claim
  engine::Ref<engine::Text> txtAmountCoins;
  std::int32_t amountCoins = 0;
  engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
  engine::Animation idle;

  std::string currentState;
  std::string currentAnimation;

  void SetGifBoxSate(const std::string& state);
  void SetAnimation(const engine::Animation& animation, bool loop, float timeScale);
  // Whether this opening's claim has been accepted.
  bool claimed() const { return claimed_; }
  // Scales the panel away, as the end of a claim does.
  void ClosePanel();

  void Start() override;

 private:
  void RewardVideoAdsCoinsClaim();
  engine::Sequence ShowFXClaim();

  bool claimed_ = false;
};

}  // namespace game
