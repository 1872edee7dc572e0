#include "game/results/reward_x2_element_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/level/element_btn_controller.h"
#include "game/results/adscontroll.h"
#include "platform/engine/particles.h"
#include "platform/network.h"

namespace game {

using namespace engine;

void RewardX2ElementController::Start() {
  btn = RefOf(GetComponent<Button>());
  if (Network::internetReachability() == NetworkReachability::NotReachable) {
    Debug::Log("Error. Check internet connection!");
    if (btn) btn->interactable = false;
  }
  if (btn) btn->onClick.AddListener([this] { VideoRewardX2Element(); });
}

void RewardX2ElementController::VideoRewardX2Element() {
  if (!Adscontroll::instance) {
    Debug::LogWarning("RewardX2ElementController: no reward gateway; no tiles");
    return;
  }
  Event<> onRewarded;
  onRewarded.AddListener([self = ref<RewardX2ElementController>()] {
    if (!self) return;
    self->X2Element();
    Debug::Log("run rewardVideo ads x2Element");
  });
  Adscontroll::instance->ShowRewardedAd(onRewarded);
}

void RewardX2ElementController::X2Element() {
  // Buttons hidden at the start (no stock) stay out; one emptied in play is still active.
  for (ElementBtnController* element : FindObjectsOfType<ElementBtnController>()) {
    // Added in 64 bits and held at the largest count, so no press can wrap a stock negative.
    const std::int64_t more = static_cast<std::int64_t>(element->counterPress) + kExtraTiles;
    element->counterPress =
        static_cast<int>(std::min<std::int64_t>(more, std::numeric_limits<int>::max()));
  }
  for (GameObject* effect : GameObject::FindGameObjectsWithTag("effectElement")) {
    if (auto* particles = effect->GetComponent<UiParticleSystem>()) particles->Play();
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
  }
}

}  // namespace game
