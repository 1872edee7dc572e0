#include "game/progress/catalogues.h"

#include <cstdlib>

#include "game/progress/catalogue_loader.h"

namespace game {
namespace {

// The instances keep their addresses across a reset, so a screen that holds one never dangles.
struct Loaded {
  LevelDataBase levels;
  ShopOutfiCharaterDB outfits;
  bool levelsLoaded = false;
  bool outfitsLoaded = false;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

std::string Catalogues::Folder() {
  const char* dir = std::getenv("PAWPATH_CONTENT_DIR");
  return std::string(dir && *dir ? dir : PAWPATH_CONTENT_DIR) + "/catalogues";
}

LevelDataBase& Catalogues::Levels() {
  Loaded& state = State();
  if (!state.levelsLoaded) {
    state.levels = LoadLevelDataBase(Folder() + "/levels.json");
    state.levelsLoaded = true;
  }
  return state.levels;
}

ShopOutfiCharaterDB& Catalogues::Outfits() {
  Loaded& state = State();
  if (!state.outfitsLoaded) {
    state.outfits = LoadShopOutfiCharaterDB(Folder() + "/outfits.json");
    state.outfitsLoaded = true;
  }
  return state.outfits;
}

void Catalogues::ResetForTests() {
  State().levelsLoaded = false;
  State().outfitsLoaded = false;
}

}  // namespace game
