#include "game/results/button_reward_coins_win_lose.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "game/audio/sound_sfx_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/results/adscontroll.h"
#include "game/results/coins_manager.h"
#include "game/results/reward_amount.h"
#include "game/results/vfx_coins_recive.h"
#include "game/results/win_controller.h"
#include "platform/network.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kOnColor{1, 1, 1, 1};
constexpr Color kOffColor{1, 1, 1, 0.5f};

// The children whose look follows the button's state: an image, a label, an image.
constexpr int kLookChildren = 3;

// The whole number a coin label shows after its "+ ", or 0 when it shows none.
std::int64_t ShownFigure(std::string_view label) {
  label.remove_prefix(std::min(label.find_first_not_of("+ "), label.size()));
  std::int64_t figure = 0;
  const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), figure);
  return error == std::errc() && end == label.data() + label.size() ? figure : 0;
}

}  // namespace

void ButtonRewardCoinsWinLose::Start() {
  btn = RefOf(GetComponent<Button>());
  timer = WaitForSeconds(kGrantAfter);
  if (textMultiplyCoins) textMultiplyCoins->text = MultiplierLabel(amountMutipllyCoins);
  if (Network::internetReachability() == NetworkReachability::NotReachable) {
    Debug::Log("Error. Check internet connection!");
    SetOffButtonReward();
  }
  if (btn) btn->onClick.AddListener([this] { RewardCoins(); });
}

void ButtonRewardCoinsWinLose::OnDestroy() {
  // The player may leave the panel before the wait is over; the reward was earned all the same.
  while (!pending_.empty()) {
    const std::int32_t multiplyCoins = pending_.front();
    pending_.pop_front();
    // The win screen may have gone before this button: its amount as last read.
    Grant(multiplyCoins, lastBase_);
  }
}

void ButtonRewardCoinsWinLose::RewardCoins() {
  // Off after the first reward of this showing, and with no network: presses, however fast, and
  // calls from the scene's own wiring both stop here.
  if (!on_) return;
  if (!Adscontroll::instance) {
    Debug::LogWarning("ButtonRewardCoinsWinLose: no reward gateway; no coins");
    return;
  }
  Event<> onRewarded;
  onRewarded.AddListener([self = ref<ButtonRewardCoinsWinLose>()] {
    if (!self) return;
    self->MultiplyCoins(self->typeCoinsTake, self->amountMutipllyCoins);
    Debug::Log("run reward ADS coins");
  });
  Adscontroll::instance->ShowRewardedAd(onRewarded);
  SetOffButtonReward();
}

void ButtonRewardCoinsWinLose::SetOffButtonReward() {
  on_ = false;
  SetLook(false);
}

void ButtonRewardCoinsWinLose::SetOnButtonReward() {
  on_ = true;
  SetLook(true);
}

void ButtonRewardCoinsWinLose::SetLook(bool on) {
  if (btn) btn->interactable = on;
  Transform& self = transform();
  for (int i = 0; i < std::min(kLookChildren, self.childCount()); ++i) {
    if (auto* graphic = self.GetChild(i).gameObject().GetComponent<Graphic>()) {
      graphic->color = on ? kOnColor : kOffColor;
    }
  }
}

void ButtonRewardCoinsWinLose::MultiplyCoins(TypeButtonMultiplyCoins type,
                                             std::int32_t multiplyCoins) {
  if (type == TypeButtonMultiplyCoins::Lose) {
    Debug::Log("Losing ");
    return;
  }
  StartCoroutine(AddCoinsVideoAds(multiplyCoins));
  auto* win = FindObjectOfType<WinController>();
  if (!win || !win->txtCoins) {
    Debug::LogError("ButtonRewardCoinsWinLose: the scene has no win screen with a coin label");
    return;
  }
  // The label goes on from what it shows at the press (part way through the win's count-up, or
  // the win's coins) and ends on what this reward pays; the win's count-up stops, or it would
  // write over this one.
  win->StopIncreaseNumCoins();
  StartCoroutine(
      IncreaseNumCoins(ShownFigure(win->txtCoins->text), win->amountTakeCoins, multiplyCoins));
}

Sequence ButtonRewardCoinsWinLose::AddCoinsVideoAds(std::int32_t multiplyCoins) {
  if (coinsReciveFX) coinsReciveFX->Play();
  if (SoundSFXManager::instance) SoundSFXManager::instance->PlaySFX("CoinsDrop");
  Debug::Log("----Running ");
  auto* win = FindObjectOfType<WinController>();
  if (!win) {
    Debug::LogError("ButtonRewardCoinsWinLose: the scene has no win screen; no coins");
    co_return;
  }
  lastBase_ = win->amountTakeCoins;
  if (auto* burst = FindObjectOfType<VFXCoinsRecive>()) {
    burst->AnimationCoins(transform().position(), win->amountTakeCoins);
  }
  pending_.push_back(multiplyCoins);
  co_await timer;
  // Every grant waits as long as the others, so the oldest one left is this one. (A button that
  // goes during the wait pays in OnDestroy; its sequences stop with it.)
  pending_.pop_front();
  // The base amount as the win screen has it now.
  if (auto* now = FindObjectOfType<WinController>()) lastBase_ = now->amountTakeCoins;
  Grant(multiplyCoins, lastBase_);
}

void ButtonRewardCoinsWinLose::Grant(std::int32_t multiplyCoins, std::int32_t base) {
  // In 64 bits and held at the largest total: a product that wrapped would take coins away.
  const std::int32_t coins = RewardProduct(multiplyCoins, base);
  if (coins <= 0) {
    std::string warning = "ButtonRewardCoinsWinLose: ";
    warning += std::to_string(multiplyCoins);
    warning += " x ";
    warning += std::to_string(base);
    warning += " is not a reward; nothing granted";
    Debug::LogWarning(warning);
    return;
  }
  GameDataManager::AddCoins(coins);
  if (CoinsManager::intance) CoinsManager::intance->UpdateCoinsUIText();
}

Sequence ButtonRewardCoinsWinLose::IncreaseNumCoins(std::int64_t from, std::int64_t coins,
                                                    std::int32_t multiply) {
  const std::int32_t target = RewardProduct(coins, multiply);
  float elapsed = 0;
  while (elapsed < kCountUpSeconds) {
    elapsed += Time::unscaledDeltaTime();
    // Found anew each frame: the label belongs to the win screen, not to this button.
    auto* win = FindObjectOfType<WinController>();
    if (!win || !win->txtCoins) co_return;
    const double t = std::clamp(static_cast<double>(elapsed) / kCountUpSeconds, 0.0, 1.0);
    std::string label = "+ ";
    const double shown = static_cast<double>(from) + (static_cast<double>(target) - from) * t;
    label += std::to_string(std::llround(shown));
    win->txtCoins->text = label;
    co_await NextFrame();
  }
}

}  // namespace game
