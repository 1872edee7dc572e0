/*
 * Tests the shared instance on each call, so callers needn't.
 */
#include "game/shop/coin_display_refresh.h"

#include "game/results/coins_manager.h"

void game::RefreshCoinDisplay() {
  if (CoinsManager::intance) CoinsManager::intance->UpdateCoinsUIText();
}
