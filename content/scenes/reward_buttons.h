#pragma once
// The reward buttons' wiring, for the screens that carry one.

#include <cstdint>

#include "platform/engine.h"

namespace content {

constexpr std::int32_t kFreeCoins = 100;

// The reward gateway every reward passes through. The first one built stays for the run; the
// copies later screens build take themselves out.
void BuildRewardGateway();

// Turns a UI element with an image into the "Free coins" button: its press, its "+100" label
// and its coin firework.
void MakeRewardVideoCoins(engine::GameObject& button);

}  // namespace content
