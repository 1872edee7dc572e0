#pragma once
// The outfit shop, a panel of the main menu: a row of outfit cards after a watch button, the
// not-enough-coins alert and a way back to the menu. The panel starts hidden; the menu's Shop
// button opens it, and the shop builds its row the first time it opens.

#include "platform/engine.h"

namespace content {

inline constexpr const char* kItemShopTemplate = "Prefabs/UI/ItemShop";
inline constexpr const char* kWatchButtonTemplate = "Prefabs/UI/WatchButton";

void RegisterShopTemplates(engine::Engine& engine);

// The hidden panel "pnlShop" on the canvas; the button opens it.
engine::GameObject& BuildShopPanel(engine::GameObject& canvas, engine::Button& open);

}  // namespace content
