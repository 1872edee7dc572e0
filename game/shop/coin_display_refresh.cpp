#include "game/shop/coin_display_refresh.h"

// The coin display is its own piece; until a tree has it, there is no coin label to refresh.
#if __has_include("game/results/coins_manager.h")
#include "game/results/coins_manager.h"

void game::RefreshCoinDisplay() {
  if (CoinsManager::intance) CoinsManager::intance->UpdateCoinsUIText();
}
#else
void game::RefreshCoinDisplay() {}
#endif
