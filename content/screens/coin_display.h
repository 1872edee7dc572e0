#pragma once
// The coin total on screen: the one coin layer "CanvasCoins" with its bar "CoinsBar", kept
// across scene loads, and each level's coin burst that flies coins onto the bar.

#include "platform/engine.h"

namespace content {

inline constexpr const char* kCoinsCanvasName = "CanvasCoins";
inline constexpr const char* kCoinBarName = "CoinsBar";
inline constexpr const char* kCoinTemplate = "Prefabs/UI/Coin";

inline constexpr engine::Vector2 kCoinBarSize{250, 96};

// Where a screen shows the coin bar: its centre, anchored at a point of the safe area's edge.
struct CoinBarPlace {
  engine::Vector2 anchor;
  engine::Vector2 position;  // reference units from the anchor
};
// Top right, clear of the menu's title.
inline constexpr CoinBarPlace kMenuCoinBar{{1, 1}, {-165, -88}};
// Beside Play, at a set distance from its middle so that the narrowest window keeps them apart;
// above the element buttons' badges and below the stage.
inline constexpr CoinBarPlace kLevelCoinBar{{0.5f, 0}, {335, 470}};
// How far up from the safe area's foot the level's coin bar reaches: a card shown in a level
// keeps above it, as the coins of its rewards fly to the bar.
inline constexpr float kLevelCoinBarTop = kLevelCoinBar.position.y + kCoinBarSize.y / 2;

void RegisterCoinTemplate(engine::Engine& engine);

// A gold coin of the given size (reference units) under parent: a rim with its face.
engine::Image& MakeCoin(engine::GameObject& parent, const std::string& name,
                        engine::Vector2 position, float size);

// Shows the coin bar at this screen's place. The first screen builds the coin layer, whose
// display keeps it for the rest of the run; later screens only move its bar. Returns the layer.
engine::GameObject& ShowCoinBar(CoinBarPlace place);

// The level's coin burst, over the whole screen above the level's own layers, laid out like the
// coin layer so that its coins land on the bar.
engine::GameObject& BuildCoinBurst();

}  // namespace content
