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

  // The folder of levels.json and outfits.json: "catalogues" in the content folder, which is
  // $PAWPATH_CONTENT_DIR or else the one the build was configured with.
  static std::string Folder();

  // Tests only: the next use loads the authored catalogues again, as a new run would.
  static void ResetForTests();
};

}  // namespace game
