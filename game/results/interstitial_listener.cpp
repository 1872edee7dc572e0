/*
 * Hands out a callback that captures nothing, so copies share no state.
 */
#include "game/results/interstitial_listener.h"

#include "platform/engine.h"

namespace game {

std::function<void()> InterstitialListener() {
  return [] { engine::Debug::Log("Run interstitial ads"); };
}

}  // namespace game
