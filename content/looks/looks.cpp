/*
 * Pairs each look's name with its paint function in one table, then hands the pairs to the engine.
 * Painters that take no time go through Still to gain the four-argument shape of a Look; the saw
 * and bolt already have it. Both portals share one painter and differ only in the flag their
 * lambdas pass.
 */
#include "content/looks/looks.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/looks/hazard_looks.h"
#include "content/looks/mark_looks.h"
#include "content/looks/tile_looks.h"

namespace content::looks {

using namespace engine;

namespace {

// A look that stands still whatever the time.
Look Still(void (*paint)(Painter&, Vector2, Color)) {
  // The pointer is captured by value, so the look stays valid after this call returns; the unnamed
  // float drops the time.
  return
      [paint](Painter& painter, Vector2 size, Color color, float) { paint(painter, size, color); };
}

}  // namespace

void RegisterLooks(Engine& engine) {
  const std::pair<std::string_view, Look> registered[] = {
      {kTile, Still(PaintTile)},
      {kTurf, Still(PaintTurf)},
      {kCrate, Still(PaintCrate)},
      {kSteelBlock, Still(PaintSteelBlock)},
      {kSpring, Still(PaintSpring)},
      {kSandstone, Still(PaintSandstone)},
      {kGate, Still(PaintGate)},
      {kSpikes, Still(PaintSpikes)},
      {kSaw, PaintSaw},
      {kBolt, PaintBolt},
      {kPortal, [](Painter& paint, Vector2 size, Color color,
                   float seconds) { PaintPortal(paint, size, color, seconds, false); }},
      {kPortalDiamond, [](Painter& paint, Vector2 size, Color color,
                          float seconds) { PaintPortal(paint, size, color, seconds, true); }},
      {kFrame, Still(PaintFrame)},
      {kStar, Still(PaintStar)},
  };
  for (const auto& [name, look] : registered) engine.RegisterLook(std::string(name), look);
}

}  // namespace content::looks
