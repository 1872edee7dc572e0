#pragma once
// What a death hands over to the level it reloads: the tiles as they stood at Play and the stock
// beside them. It rides over the reload on an object kept across scene loads, in memory only,
// and is good for that one reload: it names the level and the frame the reload was asked in,
// and a plain load replaces the scene at the start of the next frame. So whatever else the next
// frame builds, and every later load (Retry, the next level, a way out and back in), finds
// nothing and starts the level empty.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine.h"

namespace game {

// A tile by the element id that makes it, on its cell.
struct TilePlacement {
  int idObject = 0;
  engine::Vector3Int cell;
  bool operator==(const TilePlacement&) const = default;
};

// An element button's stock, by its element id.
struct KeptStock {
  int idObject = 0;
  int counterPress = 0;
};

struct PlacementRecord {
  std::vector<TilePlacement> tiles;
  std::vector<KeptStock> stock;
};

class KeptTiles : public engine::Component {
 public:
  // Keeps the record for the reload of the active level that is asked for in this frame.
  static void KeepForReload(PlacementRecord record);
  // The record a death kept for this level in the frame before, taken out of keeping; nothing
  // for any other load.
  static std::optional<PlacementRecord> TakeForReloadedLevel();

 private:
  std::optional<PlacementRecord> record_;
  int buildIndex_ = -1;
  std::uint64_t keptInFrame_ = 0;
};

}  // namespace game
