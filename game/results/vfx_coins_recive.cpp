#include "game/results/vfx_coins_recive.h"

#include "game/results/ui_point.h"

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
  if (auto* barRect = dynamic_cast<RectTransform*>(&bar->transform())) {
    targetPos = UiLocalPosition(*barRect);
  }
  RectTransform& own = rect();
  for (std::int32_t i = 0; i < maxCoins; ++i) {
    GameObject& coin = Resources::Instantiate(prefabCoins);
    auto* coinRect = dynamic_cast<RectTransform*>(&coin.transform());
    if (!coinRect) {
      Debug::LogError("[VFXCoinsRecive] The coin template " + prefabCoins +
                      " is not a UI element; the burst has no coins.");
      Destroy(coin);
      return;
    }
    coin.transform().SetParent(&own, false);
    coinRect->SetAnchors(own.pivot, own.pivot);
    coin.SetActive(false);
    coinsQueue.push(coin.ref());
  }
}

void VFXCoinsRecive::AnimationCoins(Vector3 collectCoinsPos, std::int32_t amount) {
  Vector2 start = ScreenToUiLocal(rect(), collectCoinsPos);
  Ref<VFXCoinsRecive> self = ref<VFXCoinsRecive>();
  for (std::int32_t i = 0; i < amount; ++i) {
    if (coinsQueue.empty()) continue;
    Ref<GameObject> coin = coinsQueue.front();
    coinsQueue.pop();
    if (!coin) continue;  // destroyed by someone else: it leaves the pool
    coin->SetActive(true);
    float dx = Random::Range(-spreadX, spreadX);
    float dy = Random::Range(-spreadY, spreadY);
    float duration = Random::Range(minAnimDuaration, maxAnimDuaration);
    auto& coinRect = static_cast<RectTransform&>(coin->transform());
    coinRect.anchoredPosition = {start.x + dx, start.y + dy};
    Tweens::AnchorPos(coinRect, {targetPos.x, targetPos.y}, duration)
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
