#pragma once
// The coin burst: a pool of coin sprites that, on request, appear scattered around a point of
// the screen and fly to the coin bar ("CoinsBar"). Purely a show: it never changes the coins.
//
// The sprites are children of this object's rectangle. The scene lays this object out over the
// coin bar's parent (the same pivot on the screen), so the bar's local position, applied within
// this object, is where the coins land. Flights run in real time, so a burst also ends while the
// game is paused. No sprite is made or destroyed during a burst: a burst larger than the idle
// pool shows fewer coins.

#include <cstdint>
#include <queue>
#include <string>

#include "platform/engine.h"
#include "platform/tween.h"

namespace game {

class VFXCoinsRecive : public engine::Component {
 public:
  // The resource path of one coin sprite's template (a UI element).
  std::string prefabCoins;
  // The coin bar, found by name on the first frame.
  engine::Ref<engine::GameObject> targetObj;
  std::int32_t maxCoins = 10;
  // The idle sprites; a flying sprite is never in it.
  std::queue<engine::Ref<engine::GameObject>> coinsQueue;
  float minAnimDuaration = 0.6f;  // seconds
  float maxAnimDuaration = 1.0f;
  engine::Ease ease = engine::Ease::InBack;
  // Half-widths of the scatter around the start point, in this object's (reference) units.
  float spreadX = 120;
  float spreadY = 80;
  // Where every flight ends, within this object: the coin bar's place within its parent.
  engine::Vector3 targetPos;

  // Starts up to `amount` coins from the world position `collectCoinsPos` (for a UI element,
  // its transform's position: screen pixels), and returns at once. Each coin draws its scatter x,
  // its scatter y and its flight time from engine::Random, in that order; a coin with no idle
  // sprite draws nothing.
  void AnimationCoins(engine::Vector3 collectCoinsPos, std::int32_t amount);

  void Start() override;

 private:
  engine::RectTransform& rect() const;
};

}  // namespace game
