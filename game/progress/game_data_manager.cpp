#include "game/progress/game_data_manager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "game/progress/binary_serializer.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/file_commit.h"
#include "platform/services.h"

namespace game {
namespace {

// A coin total that wrapped around would turn a rich player into a debtor.
std::int32_t SaturatingSum(std::int32_t total, std::int64_t change) {
  // The sum is taken in 64 bits, where two 32-bit amounts cannot overflow: 2147483000 plus 1000
  // gives 2147484000, which is then cut to 2147483647.
  std::int64_t sum = static_cast<std::int64_t>(total) + change;
  sum = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(sum);
}

template <class T>
T LoadAndLog(const std::string& fileName, const char* name) {
  T record = BinarySerializer::Load<T>(fileName);
  engine::Debug::Log(std::string("<color=green>[") + name + "] Loaded.</color>");
  return record;
}

// Where a record stands against its save file.
enum class OnDisk {
  Saved,
  Unsaved,  // changed in memory; the save was asked for and has not succeeded
  Writing,  // handed to the open commit, which has not ended yet
};

// Hands the record to the open commit (or writes it at once); the state follows the outcome.
template <class T>
void SaveAndLog(const T& record, const std::string& fileName, const char* name, OnDisk& state) {
  state = OnDisk::Writing;
  BinarySerializer::Save(record, fileName, [&state, name](bool saved) {
    if (saved) {
      engine::Debug::Log(std::string("<color=magenta>[") + name + "] Saved.</color>");
    } else {
      engine::Debug::LogError(std::string("[") + name +
                              "] Not saved; the change is kept in memory and goes to the disk "
                              "with the next save, or when the game ends.");
    }
    // A change made since the record went to the commit still waits for a save of its own.
    if (state == OnDisk::Writing) state = saved ? OnDisk::Saved : OnDisk::Unsaved;
  });
}

// A list past the most a save file holds would be written but never read back.
bool HasRoom(const nrbf::Int32List& list, const char* name, const char* member,
             std::int32_t value) {
  // Callers ask this before appending and return on false, so a full list is neither changed nor
  // flagged for saving. The value is used only in the log line.
  if (list.CanAdd()) return true;
  engine::Debug::LogError(std::string("[") + name + "] " + member + " is full at " +
                          std::to_string(list.Size()) + " entries, the most a save file holds; " +
                          std::to_string(value) + " is not added.");
  return false;
}

}  // namespace

struct GameDataManager::Store {
  PlayerData playerData;
  LevelData levelData;
  ShopData shopData;
  // This run's picks; never saved.
  Character selectCharaterOutfit;
  Level lvSelected;
  OnDisk player = OnDisk::Saved;
  OnDisk level = OnDisk::Saved;
  OnDisk shop = OnDisk::Saved;
  // The run that loaded them, or nullptr outside any run.
  engine::PlatformServices* run = nullptr;
};

std::optional<GameDataManager::Store>& GameDataManager::Slot() {
  static std::optional<Store> store;
  return store;
}

std::optional<GameDataManager::Store>& GameDataManager::ThisRuns() {
  std::optional<Store>& store = Slot();
  engine::PlatformServices* run = engine::PlatformServices::TryCurrent();
  if (store && run && store->run != run) {
    // A run inside the one that loaded the records (a new player on another folder) starts
    // clean, and never saves the outer run's records; they come back when it ends.
    auto outer = std::make_shared<Store>(std::move(*store));
    store.reset();
    run->AtEnd([outer] { Slot() = std::move(*outer); });
  }
  return store;
}

GameDataManager::Store& GameDataManager::Started() {
  std::optional<Store>& store = ThisRuns();
  if (!store) {
    // The records are this run's: the next run on the services' data folder reads them again.
    engine::PlatformServices* run = engine::PlatformServices::TryCurrent();
    if (run) run->AtEnd([] { Slot().reset(); });
    store.emplace();  // new-player records, replaced by whatever the files hold
    store->run = run;
    LoadPlayerData();
    LoadLevelData();
    LoadCharactersShopData();
  }
  return *store;
}

void GameDataManager::StartUp() { Started(); }
bool GameDataManager::HasStarted() { return ThisRuns().has_value(); }

void GameDataManager::SavePending() {
  if (!ThisRuns()) return;
  Store& store = *Slot();
  if (store.player == OnDisk::Unsaved) {
    SaveAndLog(store.playerData, kPlayerDataFile, "PlayerData", store.player);
  }
  if (store.level == OnDisk::Unsaved) {
    SaveAndLog(store.levelData, kLevelDataFile, "LevelData", store.level);
  }
  if (store.shop == OnDisk::Unsaved) {
    SaveAndLog(store.shopData, kCharactersShopDataFile, "CharactersShopData", store.shop);
  }
}

void GameDataManager::ResetForTests() { Slot().reset(); }

void GameDataManager::LoadPlayerData() {
  Slot()->playerData = LoadAndLog<PlayerData>(kPlayerDataFile, "PlayerData");
}
void GameDataManager::LoadLevelData() {
  Slot()->levelData = LoadAndLog<LevelData>(kLevelDataFile, "LevelData");
}
void GameDataManager::LoadCharactersShopData() {
  Slot()->shopData = LoadAndLog<ShopData>(kCharactersShopDataFile, "CharactersShopData");
}

// Each save also writes whatever earlier save failed, so no change waits for its own record to
// change again.
void GameDataManager::SavePlayerData() {
  Started().player = OnDisk::Unsaved;
  SavePending();
}
void GameDataManager::SaveLevelData() {
  Started().level = OnDisk::Unsaved;
  SavePending();
}
void GameDataManager::SaveCharactersShoprData() {
  Started().shop = OnDisk::Unsaved;
  SavePending();
}

GameDataManager::Records GameDataManager::GetAllRecords() {
  const Store& store = Started();
  return {store.playerData, store.levelData, store.shopData};
}

bool GameDataManager::ReplaceAllRecords(const Records& records) {
  Store& store = Started();
  bool saved = true;
  {
    engine::FileCommit together;
    auto heard = [&saved](bool written) { saved = saved && written; };
    BinarySerializer::Save(records.player, kPlayerDataFile, heard);
    BinarySerializer::Save(records.level, kLevelDataFile, heard);
    BinarySerializer::Save(records.shop, kCharactersShopDataFile, heard);
  }
  if (!saved) {
    engine::Debug::LogError(
        "[GameDataManager] The records given were not saved; the progress "
        "stays as it was.");
    return false;
  }
  store.playerData = records.player;
  store.levelData = records.level;
  store.shopData = records.shop;
  store.player = store.level = store.shop = OnDisk::Saved;
  return true;
}

std::int32_t GameDataManager::GetCoins() { return Started().playerData.coin; }

void GameDataManager::AddCoins(std::int32_t amount) {
  PlayerData& player = Started().playerData;
  player.coin = SaturatingSum(player.coin, amount);
  SavePlayerData();
}

bool GameDataManager::CanSpendCoins(std::int32_t amount) {
  // An exact match is enough: 50 coins can pay for 50.
  return Started().playerData.coin >= amount;
}

void GameDataManager::SpendCoins(std::int32_t amount) {
  PlayerData& player = Started().playerData;
  // The amount is widened before the minus sign, since negating the lowest 32-bit value would
  // overflow in 32 bits.
  player.coin = SaturatingSum(player.coin, -static_cast<std::int64_t>(amount));
  SavePlayerData();
}

std::int32_t GameDataManager::GetSelectedCharIndex() {
  return Started().playerData.selectCharacterIndex;
}

// After a restart GetSelectedCharIndex returns the saved number, while GetSelectedCharOutfit
// returns a default Character until this is called again. Nothing here compares index with
// character.index.
void GameDataManager::SetSelectCharOutfit(const Character& character, std::int32_t index) {
  Store& store = Started();
  store.selectCharaterOutfit = character;
  store.playerData.selectCharacterIndex = index;
  SavePlayerData();
}

Character GameDataManager::GetSelectedCharOutfit() { return Started().selectCharaterOutfit; }

void GameDataManager::SetSelectedLevel(const Level& lv, std::int32_t index) {
  Store& store = Started();
  store.lvSelected = lv;
  store.levelData.selectedIndexLevel = index;
  SaveLevelData();
}

Level GameDataManager::GetLevelSelected() { return Started().lvSelected; }

std::int32_t GameDataManager::GetLevelSelectedIndex() {
  return Started().levelData.selectedIndexLevel;
}

// The position is stored as given: it is not compared with the entries already in the list or with
// the size of the level catalogue.
void GameDataManager::AddLevelUnlocked(std::int32_t characterIndex) {
  nrbf::Int32List& list = Started().levelData.levelUnlocked;
  if (!HasRoom(list, "LevelData", "levelUnlocked", characterIndex)) return;
  list.Add(characterIndex);
  SaveLevelData();
}

const nrbf::Int32List& GameDataManager::GetAllLevelUnlocked() {
  return Started().levelData.levelUnlocked;
}

std::int32_t GameDataManager::GetLevelUnlocked(std::int32_t index) {
  const nrbf::Int32List& list = Started().levelData.levelUnlocked;
  // With an empty list every index throws, 0 included.
  return list.Items()[engine::CheckIndex(index, list.Items().size())];
}

void GameDataManager::AddPurchasedCharacter(std::int32_t characterIndex) {
  nrbf::Int32List& list = Started().shopData.purchasedCharactersIndexes;
  if (!HasRoom(list, "CharactersShopData", "purchasedCharactersIndexes", characterIndex)) return;
  list.Add(characterIndex);
  SaveCharactersShoprData();
}

const nrbf::Int32List& GameDataManager::GetAllPurchasedCharacter() {
  return Started().shopData.purchasedCharactersIndexes;
}

// The index counts within the bought list, while the result is a catalogue position: if the list
// holds 0 and 3, index 1 returns 3.
std::int32_t GameDataManager::GetPurchasedCharacter(std::int32_t index) {
  const nrbf::Int32List& list = Started().shopData.purchasedCharactersIndexes;
  return list.Items()[engine::CheckIndex(index, list.Items().size())];
}

}  // namespace game
