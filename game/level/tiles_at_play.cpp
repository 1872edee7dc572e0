#include "game/level/tiles_at_play.h"

#include <algorithm>
#include <iterator>

#include "game/level/drag_drop_tile.h"
#include "game/level/element_btn_controller.h"

namespace game {

using namespace engine;

namespace {

int TilesOnStageOf(int idObject) {
  std::vector<DragDropTile*> tiles = FindObjectsOfType<DragDropTile>();
  return static_cast<int>(std::count_if(
      tiles.begin(), tiles.end(), [idObject](DragDropTile* t) { return t->idObject == idObject; }));
}

// Every element button, those the end of the run hid with their canvas too.
std::vector<ElementBtnController*> ElementButtons() {
  return FindObjectsOfType<ElementBtnController>(true);
}

}  // namespace

void TilesAtPlay::TakeAtPlay() {
  atPlay_.clear();
  for (DragDropTile* tile : FindObjectsOfType<DragDropTile>()) {
    if (tile->idObject != 0) atPlay_.push_back({tile->idObject, tile->PlacedCell()});
  }
}

int TilesAtPlay::TilesAtPlayOf(int idObject) const {
  return static_cast<int>(std::count_if(atPlay_.begin(), atPlay_.end(),
                                        [idObject](auto& t) { return t.idObject == idObject; }));
}

void TilesAtPlay::KeepForReload() {
  PlacementRecord record{.tiles = atPlay_, .stock = {}};
  for (ElementBtnController* button : ElementButtons()) {
    if (button->idObject == 0) continue;
    // Tiles are never taken off the stage, so those made during the run are the ones past the
    // count at Play: their stock comes back with them undone. Whatever the double-tiles reward
    // added, before Play or during the run, is in the count now, once.
    const int madeDuringRun = TilesOnStageOf(button->idObject) - TilesAtPlayOf(button->idObject);
    record.stock.push_back({button->idObject, std::max(0, button->counterPress) + madeDuringRun});
  }
  KeptTiles::KeepForReload(std::move(record));
}

void TilesAtPlay::Start() {
  std::optional<PlacementRecord> kept = KeptTiles::TakeForReloadedLevel();
  reloadedByDeath_ = kept.has_value();
  if (kept) PutBack(*kept);
}

void TilesAtPlay::PutBack(const PlacementRecord& record) {
  constexpr auto kKinds = std::size(ElementBtnController::kTemplates);
  for (const TilePlacement& placed : record.tiles) {
    const char* path = ElementBtnController::kTemplates[CheckIndex(placed.idObject - 1, kKinds)];
    GameObject& tile = Resources::Instantiate(path);
    if (auto* drag = tile.GetComponent<DragDropTile>()) {
      drag->idObject = placed.idObject;
      drag->RestAt(placed.cell);
    }
  }
  for (ElementBtnController* button : ElementButtons()) {
    for (const KeptStock& stock : record.stock) {
      if (stock.idObject == button->idObject) button->counterPress = stock.counterPress;
    }
  }
}

}  // namespace game
