#include "game/results/vfx_coins_recive.h"

namespace game {

using namespace engine;

RectTransform& VFXCoinsRecive::rect() const {
  auto* own = dynamic_cast<RectTransform*>(&transform());
  if (!own) throw EngineError("VFXCoinsRecive needs a UI element: " + gameObject().name());
  return *own;
}

void VFXCoinsRecive::Start() {
  GameObject* bar = GameObject::Find("CoinsBar");
  if (!bar) {
    Debug::LogError(
        "[VFXCoinsRecive] No active object named CoinsBar: the coins have nowhere to go.");
    return;
  }
  targetObj = bar->ref();
  targetPos = bar->transform().localPosition();
  RectTransform& own = rect();
  for (std::int32_t i = 0; i < maxCoins; ++i) {
    GameObject& coin = Resources::Instantiate(prefabCoins);
    if (!dynamic_cast<RectTransform*>(&coin.transform())) {
      Debug::LogError("[VFXCoinsRecive] The coin template " + prefabCoins +
                      " is not a UI element; the burst has no coins.");
      Destroy(coin);
      return;
    }
    coin.transform().SetParent(&own, false);
    coin.SetActive(false);
    coinsQueue.push(coin.ref());
  }
}

void VFXCoinsRecive::AnimationCoins(Vector3 collectCoinsPos, std::int32_t amount) {
  Ref<VFXCoinsRecive> self = ref<VFXCoinsRecive>();
  // A burst of more coins than the pool holds stops with the pool, however large the amount.
  for (std::int32_t i = 0; i < amount && !coinsQueue.empty(); ++i) {
    Ref<GameObject> coin = coinsQueue.front();
    coinsQueue.pop();
    if (!coin) continue;  // destroyed by someone else: it leaves the pool
    coin->SetActive(true);
    float dx = Random::Range(-spreadX, spreadX);
    float dy = Random::Range(-spreadY, spreadY);
    float duration = Random::Range(minAnimDuaration, maxAnimDuaration);
    // The scatter is in the burst's own units, so it looks the same on every screen.
    Transform& sprite = coin->transform();
    sprite.SetPosition(collectCoinsPos);
    sprite.SetLocalPosition(sprite.localPosition() + Vector3{dx, dy, 0});
    Tweens::LocalMove(sprite, targetPos, duration)
        .SetEase(ease)
        .SetClock(TweenClock::RealTime)
        .OnComplete([self, coin] {
          if (!self || !coin) return;
          coin->SetActive(false);
          self->coinsQueue.push(coin);
        });
  }
}

}  // namespace game
