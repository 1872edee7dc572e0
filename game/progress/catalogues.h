#pragma once
// The one level catalogue and the one outfit catalogue of the run, loaded from the shipped
// content on first use. Every screen gets the same instance, so a flag one screen sets is still
// set when another reads it later in the run; nothing of it is saved.

#include <string>

#include "game/progress/level_data_base.h"
#include "game/progress/shop_outfi_charater_db.h"

namespace game {

class Catalogues {
 public:
  static LevelDataBase& Levels();
  static ShopOutfiCharaterDB& Outfits();

  // The folder of levels.json and outfits.json. Where content lives is content's business: it
  // sets the folder when it registers with the engine. A different folder is read afresh on
  // next use; using the catalogues before any folder is set is an EngineError.
  static void SetFolder(std::string folder);
  static const std::string& Folder();

  // The next use loads the authored catalogues again, as a new run does: the end of the run
  // (its platform services) unloads what it loaded.
  static void Unload();
};

}  // namespace game
