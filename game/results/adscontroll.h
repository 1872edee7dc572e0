#pragma once
// The reward gateway: the one app-wide object every reward offer and interstitial point passes
// through before its effect runs. It runs what it is handed at once, inside the call, and reports
// success; it shows nothing and sends nothing off the machine.
//
// The first gateway to wake takes `instance` and survives scene loads; a copy that comes with a
// later scene destroys its own object when it wakes.

#include "platform/engine.h"

namespace game {

class Adscontroll : public engine::Component {
 public:
  static inline engine::Ref<Adscontroll> instance;

  // Invokes onRewarded's listeners in the order they were added, then returns true. onClosed is
  // neither invoked nor kept: the offer has no closing of its own.
  bool ShowRewardedAd(const engine::Event<>& onRewarded, const engine::Event<>* onClosed = nullptr);
  // Invokes onInter's listeners in order, then returns true; onClosed as above.
  bool ShowIntersitialAd(const engine::Event<>& onInter, const engine::Event<>* onClosed = nullptr);

  void Awake() override;
};

}  // namespace game
