/*
 * The listener is built before the button is wired, so a press finds it filled; the gateway
 * invokes the local event before OnPress returns.
 */
#include "game/results/button_interstitial_ads.h"

#include "game/results/adscontroll.h"
#include "game/results/interstitial_listener.h"

namespace game {

using namespace engine;

void ButtonInterstitialADs::Start() {
  btn = RefOf(GetComponent<Button>());
  interListener_ = InterstitialListener();
  btn->onClick.AddListener([this] { OnPress(); });
}

void ButtonInterstitialADs::OnPress() {
  Event<> onInter;
  onInter.AddListener(interListener_);
  Adscontroll::instance->ShowIntersitialAd(onInter);
}

}  // namespace game
