#pragma once
// The player's progress: coins, the selected outfit, the levels unlocked by wins and the outfits
// bought, in three saved records. Reached through static operations only; it starts itself on
// first use by loading the three save files, and every change saves its whole record before it
// returns, so progress survives the program stopping at any moment between two calls.
//
// A change that spans records (a win's coins and unlock) is made inside one engine::FileCommit by
// its caller, so its saves land together or not at all.
//
// Main thread only. A save that fails is logged; the change stays in memory and goes to the disk
// with the next save of any record, or at the latest when the run ends (SavePending).

#include <cstdint>
#include <optional>
#include <string>

#include "game/progress/character.h"
#include "game/progress/level.h"
#include "game/progress/save_record.h"
#include "platform/engine/object.h"

namespace game {

// Declared as a component so a scene may carry one; an instance adds nothing to the statics.
class GameDataManager : public engine::Component {
 public:
  static inline const std::string kPlayerDataFile = "player-data.txt";
  static inline const std::string kLevelDataFile = "level-data.txt";
  static inline const std::string kCharactersShopDataFile = "characters-shop-data.txt";

  static std::int32_t GetCoins();
  // Totals stop at the limits of a 32-bit integer instead of wrapping around.
  static void AddCoins(std::int32_t amount);
  static bool CanSpendCoins(std::int32_t amount);
  // No check: callers ask CanSpendCoins first; the total may go below zero.
  static void SpendCoins(std::int32_t amount);

  static std::int32_t GetSelectedCharIndex();
  // Remembers character for this run only; saves index as the selected outfit.
  static void SetSelectCharOutfit(const Character& character, std::int32_t index);
  static Character GetSelectedCharOutfit();

  static void SetSelectedLevel(const Level& lv, std::int32_t index);
  static Level GetLevelSelected();
  static std::int32_t GetLevelSelectedIndex();

  // Appends a level catalogue position (the parameter's name is historical). A list already at
  // the most a save file holds (nrbf::kMaxListCapacity) is left as it is, with an error line.
  static void AddLevelUnlocked(std::int32_t characterIndex);
  // The store's own list, not a copy: it shows later appends. Read it, don't keep spans of it.
  static const nrbf::Int32List& GetAllLevelUnlocked();
  // Element `index` of the list; outside it, engine::IndexOutOfRangeError.
  static std::int32_t GetLevelUnlocked(std::int32_t index);

  // Appends an outfit catalogue position; bounded as AddLevelUnlocked is.
  static void AddPurchasedCharacter(std::int32_t characterIndex);
  static const nrbf::Int32List& GetAllPurchasedCharacter();
  static std::int32_t GetPurchasedCharacter(std::int32_t index);

  // The three records whole, as a copy of the player's progress is made of them.
  struct Records {
    PlayerData player;
    LevelData level;
    ShopData shop;
  };
  static Records GetAllRecords();
  // Puts these records in place of all three, on the disk together in one engine::FileCommit
  // (the replaced ones stay as the files' last good copies). True when they are saved; on false
  // (logged) the store and its files keep the progress they had.
  static bool ReplaceAllRecords(const Records& records);

  // Loads the three records now, unless this run already has; any other operation does the
  // same on first use.
  static void StartUp();
  // Whether the store has loaded its records in this run.
  static bool HasStarted();
  // Writes now every record whose last save failed; nothing when there is none. The program
  // calls it as a run ends, while everything a save uses is still there.
  static void SavePending();
  // Tests only: forgets everything in memory, unsaved changes included; the next use starts up
  // again from the files in the current data folder, as the next run of the program would.
  static void ResetForTests();

 private:
  struct Store;
  static std::optional<Store>& Slot();
  // The slot, holding this run's records or none: an outer run's are put aside until this one
  // ends.
  static std::optional<Store>& ThisRuns();
  // The store, started first if this is its first use in the run.
  static Store& Started();

  static void LoadPlayerData();
  static void LoadLevelData();
  static void LoadCharactersShopData();
  static void SavePlayerData();
  static void SaveLevelData();
  static void SaveCharactersShoprData();
};

}  // namespace game
