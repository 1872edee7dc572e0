#include "game/results/adscontroll.h"

namespace game {

using namespace engine;

void Adscontroll::Awake() {
  if (!ClaimFirstInstance(instance, *this)) return;
  DontDestroyOnLoad(gameObject());
}

// The listener runs before the return, so whatever the caller does after the call (greying out
// its button) comes after the reward has started.
bool Adscontroll::ShowRewardedAd(const Event<>& onRewarded, const Event<>* /*onClosed*/) {
  onRewarded.Invoke();
  return true;
}

bool Adscontroll::ShowIntersitialAd(const Event<>& onInter, const Event<>* /*onClosed*/) {
  onInter.Invoke();
  return true;
}

}  // namespace game
