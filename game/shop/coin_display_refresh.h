#pragma once
// After the shop changes the coin total, the coin display shows the new one.

namespace game {

// Refreshes the app-wide coin display; a scene without one has nothing to show.
void RefreshCoinDisplay();

}  // namespace game
