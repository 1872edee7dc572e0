/*
 * Carries one placement record over a scene reload on a single persistent object, which is found
 * by type and reused, so a newer record replaces the older.
 */
#include "game/level/kept_tiles.h"

#include <utility>

namespace game {

using namespace engine;

void KeptTiles::KeepForReload(PlacementRecord record) {
  auto* kept = FindObjectOfType<KeptTiles>();
  if (!kept) {
    GameObject& carrier = GameObject::Create("KeptTiles");
    DontDestroyOnLoad(carrier);
    kept = &carrier.AddComponent<KeptTiles>();
  }
  kept->record_ = std::move(record);
  kept->buildIndex_ = SceneManager::GetActiveScene().buildIndex;
  kept->keptInFrame_ = Time::frameCount();
}

std::optional<PlacementRecord> KeptTiles::TakeForReloadedLevel() {
  auto* kept = FindObjectOfType<KeptTiles>();
  if (!kept) return std::nullopt;
  // Emptied before the test, so a record that does not match is dropped too.
  std::optional<PlacementRecord> record = std::exchange(kept->record_, std::nullopt);
  // Kept in frame 100, it fits only a take in frame 101.
  const bool forThisLoad = kept->buildIndex_ == SceneManager::GetActiveScene().buildIndex &&
                           kept->keptInFrame_ + 1 == Time::frameCount();
  return forThisLoad ? record : std::nullopt;
}

}  // namespace game
