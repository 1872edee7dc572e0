/*
 * Start hooks the press and builds one log callback; each press reads the scene name afresh and
 * hands the gateway a new event holding that callback.
 */
#include "game/results/interstitial_ads_button_block_time.h"

#include "game/results/adscontroll.h"
#include "game/results/interstitial_listener.h"

namespace game {

using namespace engine;

void InterstitialAdsButtonBlockTime::Start() {
  btn = RefOf(GetComponent<Button>());
  interListener_ = InterstitialListener();
  btn->onClick.AddListener([this] { OnPress(); });
}

void InterstitialAdsButtonBlockTime::OnPress() {
  int level = 0;
  try {
    level = ParseInt(SceneManager::GetActiveScene().name);
  } catch (const FormatError&) {
    return;  // not a level: no interstitial point here
  }
  // With levelBeginShowInter at 5, level 4 stops here and level 5 goes on.
  if (level < levelBeginShowInter) return;
  Event<> onInter;
  onInter.AddListener(interListener_);
  Adscontroll::instance->ShowIntersitialAd(onInter);
}

}  // namespace game
