#include "game/progress/catalogues.h"

#include <utility>

#include "game/progress/catalogue_loader.h"
#include "platform/engine/errors.h"
#include "platform/services.h"

namespace game {
namespace {

// The instances keep their addresses across a reset, so a screen that holds one never dangles.
struct Loaded {
  LevelDataBase levels;
  ShopOutfiCharaterDB outfits;
  bool levelsLoaded = false;
  bool outfitsLoaded = false;
  std::string folder;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

// A catalogue read from "" would log a missing "/levels.json" and carry on with the fallback:
// a run that forgot to set the folder must say so instead.
std::string PathIn(const std::string& folder, const char* file) {
  if (folder.empty()) {
    throw engine::EngineError(
        "The catalogues have no folder: the game's content sets it at start.");
  }
  return folder + "/" + file;
}

// A catalogue is read once a run: the next run on these services reads its file again.
void ReadAgainNextRun() {
  if (engine::PlatformServices* run = engine::PlatformServices::TryCurrent()) {
    run->AtEnd(Catalogues::Unload);
  }
}

}  // namespace

void Catalogues::SetFolder(std::string folder) {
  Loaded& state = State();
  if (state.folder == folder) return;
  state.folder = std::move(folder);
  state.levelsLoaded = false;
  state.outfitsLoaded = false;
}

const std::string& Catalogues::Folder() { return State().folder; }

LevelDataBase& Catalogues::Levels() {
  Loaded& state = State();
  if (!state.levelsLoaded) {
    state.levels = LoadLevelDataBase(PathIn(state.folder, "levels.json"));
    state.levelsLoaded = true;
    ReadAgainNextRun();
  }
  return state.levels;
}

ShopOutfiCharaterDB& Catalogues::Outfits() {
  Loaded& state = State();
  if (!state.outfitsLoaded) {
    state.outfits = LoadShopOutfiCharaterDB(PathIn(state.folder, "outfits.json"));
    state.outfitsLoaded = true;
    ReadAgainNextRun();
  }
  return state.outfits;
}

void Catalogues::Unload() {
  State().levelsLoaded = false;
  State().outfitsLoaded = false;
}

}  // namespace game
