#pragma once
// The looks of the game's pieces, registered with the engine by name: sprites and images name
// one of these to be drawn as it.

#include <string_view>

#include "platform/engine.h"

namespace content::looks {

// Blocks: a plain tile, the ground's turf, the player's crate, steel block and spring, the
// crumbling sandstone ledge and the timed gate.
constexpr std::string_view kTile = "Tile";
constexpr std::string_view kTurf = "Turf";
constexpr std::string_view kCrate = "Crate";
constexpr std::string_view kSteelBlock = "SteelBlock";
constexpr std::string_view kSpring = "Spring";
constexpr std::string_view kSandstone = "Sandstone";
constexpr std::string_view kGate = "Gate";
// What acts on the runner: the three deadly kinds and the two pairs of portals.
constexpr std::string_view kSpikes = "Spikes";
constexpr std::string_view kSaw = "Saw";
constexpr std::string_view kBolt = "Bolt";
constexpr std::string_view kPortal = "Portal";
constexpr std::string_view kPortalDiamond = "PortalDiamond";
// Marks: the outline round a tile the hint says must move, the star of a level won unhelped.
constexpr std::string_view kFrame = "Frame";
constexpr std::string_view kStar = "Star";

void RegisterLooks(engine::Engine& engine);

}  // namespace content::looks
