#pragma once
// The tiles as they stood when Play was pressed, which a death puts back: the level comes again
// with them on their cells (moves made during the run undone) and each element button's stock
// as it stood with them placed, extra tiles from the double-tiles reward included, whenever it
// was taken. It stands in the level after the element buttons, so their first frames have
// decided which of them show before the stock it gives back changes.

#include <vector>

#include "game/level/kept_tiles.h"
#include "platform/engine.h"

namespace game {

class TilesAtPlay : public engine::Component {
 public:
  // The level controller calls it as Play starts the run.
  void TakeAtPlay();
  // The death calls it as it reloads the level.
  void KeepForReload();

  // Puts back what a death kept for this level.
  void Start() override;
  // Whether this load of the level came from a death on it, from the first frame on.
  bool reloadedByDeath() const { return reloadedByDeath_; }

 private:
  static void PutBack(const PlacementRecord& record);
  int TilesAtPlayOf(int idObject) const;

  std::vector<TilePlacement> atPlay_;
  bool reloadedByDeath_ = false;
};

}  // namespace game
