#pragma once
// The game's one coin display. It lives on a layer that survives scene loads, keeps every coin
// label showing the coin total, plays "Coins" on each refresh, and keeps the "alert" markers lit
// while the coins are enough for an outfit not yet bought.
//
// Whatever changes the coin total calls CoinsManager::intance->UpdateCoinsUIText() afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/shop_outfi_charater_db.h"
#include "platform/engine.h"

namespace game {

class CoinsManager : public engine::Component {
 public:
  // A total of at least this lights the alert whatever the outfits cost.
  static constexpr std::int32_t kAlertCoins = 250;
  static constexpr float kAlertEvery = 0.5f;  // seconds of real time

  // Every label that shows the coin total.
  std::vector<engine::Ref<engine::Text>> coinsUIText;
  // The outfit catalogue whose prices drive the alert (the run's one catalogue, never freed).
  ShopOutfiCharaterDB* shopDB = nullptr;

  // The one live display; empty until the first one wakes.
  static inline engine::Ref<CoinsManager> intance;

  // Plays "Coins", then writes the coin total into every label, in order.
  void UpdateCoinsUIText();
  void SetCoinsText(engine::Text& textCoin, std::int32_t value);
  // The total as the labels show it: below 1000 in plain digits, from 1000 on as thousands and
  // the hundreds digit cut off, never rounded up: 1250 → "1K.2", 12345 → "12K.3".
  static std::string CoinsText(std::int32_t value);

  // Whether the alert is lit for this total: at least kAlertCoins, or enough for any outfit of
  // the catalogue that is not bought yet (bought in the catalogue or in the saved purchases).
  bool AlertLit(std::int32_t coins) const;

  void Awake() override;
  void Start() override;

 private:
  engine::Sequence AlertLoop();
  // One pass: colours every active "alert" image. An empty catalogue leaves them as they are.
  void ShowAlert();
};

}  // namespace game
