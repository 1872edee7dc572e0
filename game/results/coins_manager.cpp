#include "game/results/coins_manager.h"

#include <algorithm>

#include "game/audio/sound_sfx_manager.h"
#include "game/progress/game_data_manager.h"

namespace game {

using namespace engine;

namespace {
constexpr Color kAlertOn{1, 1, 1, 1};
constexpr Color kAlertOff{1, 1, 1, 0};
}  // namespace

void CoinsManager::Awake() {
  // A copy that comes with a later scene goes, labels and all; the live display carries on.
  ClaimFirstInstance(intance, *this);
}

void CoinsManager::Start() {
  DontDestroyOnLoad(gameObject());
  UpdateCoinsUIText();
  StartCoroutine(AlertLoop());
}

void CoinsManager::UpdateCoinsUIText() {
  if (SoundSFXManager* sounds = SoundSFXManager::instance.get()) sounds->PlaySFX("Coins");
  for (const Ref<Text>& label : coinsUIText) SetCoinsText(*label, GameDataManager::GetCoins());
}

void CoinsManager::SetCoinsText(Text& textCoin, std::int32_t value) {
  textCoin.text = CoinsText(value);
}

std::string CoinsManager::CoinsText(std::int32_t value) {
  if (value < 1000) return std::to_string(value);
  return std::to_string(value / 1000) + "K." + std::to_string((value % 1000) / 100);
}

bool CoinsManager::AlertLit(std::int32_t coins) const {
  if (coins >= kAlertCoins) return true;
  if (!shopDB) return false;
  const auto bought = GameDataManager::GetAllPurchasedCharacter().Items();
  // Any outfit counts, not only the last: one that is affordable and not owned is a reason to
  // visit the shop. Owned ones never count, or the free first outfit would keep it lit for ever.
  for (std::int32_t position = 0; position < shopDB->CharactersCount(); ++position) {
    Character outfit = shopDB->GetCharacter(position);
    bool owned =
        outfit.isPurchased || std::find(bought.begin(), bought.end(), position) != bought.end();
    if (!owned && GameDataManager::CanSpendCoins(outfit.price)) return true;
  }
  return false;
}

void CoinsManager::ShowAlert() {
  if (!shopDB || shopDB->CharactersCount() == 0) return;
  Color color = AlertLit(GameDataManager::GetCoins()) ? kAlertOn : kAlertOff;
  for (GameObject* marker : GameObject::FindGameObjectsWithTag("alert")) {
    if (auto* image = marker->GetComponent<Image>()) image->color = color;
  }
}

Sequence CoinsManager::AlertLoop() {
  // Real time, so the marker keeps up while the game is paused.
  for (;;) {
    ShowAlert();
    co_await WaitForSecondsRealtime(kAlertEvery);
  }
}

}  // namespace game
