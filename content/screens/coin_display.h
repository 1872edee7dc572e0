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
// A screen's places for the bar: upright, and while the screen is wider than tall.
struct CoinBarPlaces {
  CoinBarPlace upright;
  CoinBarPlace sideways;
};
// Top right, clear of the menu's title, both ways.
inline constexpr CoinBarPlaces kMenuCoinBar{{{1, 1}, {-165, -88}}, {{1, 1}, {-165, -88}}};
// How far down from the safe area's top the menu's coin bar reaches, both ways: a card that
// spans the screen keeps below it.
inline constexpr float kMenuCoinBarFoot = -kMenuCoinBar.upright.position.y + kCoinBarSize.y / 2;
// Upright, beside Play, at a set distance from its middle so that the narrowest window keeps them
// apart; above the element buttons' badges and below the stage. Sideways, in the bottom right
// corner, which the stage's sides leave free: beside Play, it would leave a card shown in a level
// too little of a short screen.
inline constexpr CoinBarPlaces kLevelCoinBar{{{0.5f, 0}, {335, 470}}, {{1, 0}, {-165, 88}}};
// How far up from the safe area's foot the level's coin bar reaches, upright and sideways: a card
// shown in a level keeps above it, as the coins of its rewards fly to the bar.
inline constexpr float kLevelCoinBarTop = kLevelCoinBar.upright.position.y + kCoinBarSize.y / 2;
inline constexpr float kLevelCoinBarTopSideways =
    kLevelCoinBar.sideways.position.y + kCoinBarSize.y / 2;

void RegisterCoinTemplate(engine::Engine& engine);

// A gold coin of the given size (reference units) under parent: a rim with its face.
engine::Image& MakeCoin(engine::GameObject& parent, const std::string& name,
                        engine::Vector2 position, float size);

// Shows the coin bar at this screen's places. The first screen builds the coin layer, whose
// display keeps it for the rest of the run; later screens only move its bar. Returns the layer.
engine::GameObject& ShowCoinBar(CoinBarPlaces places);
// Puts the bar away on a screen where coins play no part (the editor), until a screen shows it.
void HideCoinBar();

// The level's coin burst, over the whole screen above the level's own layers, laid out like the
// coin layer so that its coins land on the bar.
engine::GameObject& BuildCoinBurst();

}  // namespace content
