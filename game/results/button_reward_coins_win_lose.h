#pragma once
// The coin multiplier on the win panel, and its twin on the lose panel, which pays nothing. A
// press passes through the reward gateway, which starts the reward: a coin burst from the button,
// and 1.5 s of game time later the multiplier times the win screen's base amount, while the win
// screen's coin label counts on from what it shows to that same amount over 2 s of real time.
//
// One reward per win: the press switches the button off for the rest of the level (the panel
// shows once a win; a restart or the next level brings a new button). Without a network at the
// start it stays off and says so in the log. A grant still waiting when the button goes (the player
// left the panel at once) is paid as it goes, so the reward is never lost.

#include <cstdint>
#include <deque>

#include "platform/engine.h"
#include "platform/engine/particles.h"

namespace game {

enum class TypeButtonMultiplyCoins : std::int32_t { Win = 0, Lose = 1 };

class ButtonRewardCoinsWinLose : public engine::Component {
 public:
  static constexpr float kGrantAfter = 1.5f;      // seconds of game time
  static constexpr float kCountUpSeconds = 2.0f;  // seconds of real time

  TypeButtonMultiplyCoins typeCoinsTake = TypeButtonMultiplyCoins::Win;
  std::int32_t amountMutipllyCoins = 0;
  engine::Ref<engine::Text> textMultiplyCoins;
  engine::Ref<engine::UiParticleSystem> coinsReciveFX;
  engine::Ref<engine::Button> btn;
  engine::WaitForSeconds timer;

  // Offers the reward through the gateway, then switches the button off; while it is off, this
  // does nothing.
  void RewardCoins();
  // Off: not interactable, and children 0, 1 and 2 drawn white at half alpha.
  void SetOffButtonReward();
  // On: interactable, and the same children opaque white.
  void SetOnButtonReward();
  bool isOn() const { return on_; }

  void Start() override;
  void OnDestroy() override;

 private:
  void MultiplyCoins(TypeButtonMultiplyCoins type, std::int32_t multiplyCoins);
  engine::Sequence AddCoinsVideoAds(std::int32_t multiplyCoins);
  // Counts the win screen's label from `from` to coins × multiply.
  engine::Sequence IncreaseNumCoins(std::int64_t from, std::int64_t coins, std::int32_t multiply);
  void Grant(std::int32_t multiplyCoins, std::int32_t base);
  void SetLook(bool on);

  bool on_ = true;
  // The multipliers of grants started and not yet paid, oldest first.
  std::deque<std::int32_t> pending_;
  // The win screen's base amount when it was last read, for a grant paid after it has gone.
  std::int32_t lastBase_ = 0;
};

}  // namespace game
