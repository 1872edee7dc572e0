#pragma once
// The reward buttons' wiring, for the screens that carry one.

#include <cstdint>
#include <string>

#include "game/results/button_reward_coins_win_lose.h"
#include "platform/engine.h"

namespace content {

constexpr std::int32_t kFreeCoins = 100;
constexpr std::int32_t kWinMultiplier = 2;

// The reward gateway every reward passes through. The first one built stays for the run; the
// copies later screens build take themselves out.
void BuildRewardGateway();

// Turns a UI element with an image into the "Free coins" button: its press, its "+100" label
// and its coin firework.
void MakeRewardVideoCoins(engine::GameObject& button);

// A coin multiplier button of `kind` under `parent` (anchored as ui::MakeElement anchors): a
// video mark, the " x2" label and a coin, the three drawn dim while it is off, and a sparkle of
// coins when its reward starts.
engine::Button& MakeRewardCoinsWinLose(engine::GameObject& parent, const std::string& name,
                                       game::TypeButtonMultiplyCoins kind, engine::Vector2 anchor,
                                       engine::Vector2 position);

}  // namespace content
