#pragma once
// What an interstitial point does once the gateway lets it through, shared by both buttons that
// pass one.

#include <functional>

namespace game {

// Writes the log line "Run interstitial ads".
std::function<void()> InterstitialListener();

}  // namespace game
