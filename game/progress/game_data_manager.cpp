#include "game/progress/game_data_manager.h"

#include <algorithm>
#include <limits>

#include "game/progress/binary_serializer.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"

namespace game {
namespace {

// A coin total that wrapped around would turn a rich player into a debtor.
std::int32_t SaturatingSum(std::int32_t total, std::int64_t change) {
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

template <class T>
void SaveAndLog(const T& record, const std::string& fileName, const char* name) {
  if (BinarySerializer::Save(record, fileName)) {
    engine::Debug::Log(std::string("<color=magenta>[") + name + "] Saved.</color>");
  } else {
    engine::Debug::LogError(std::string("[") + name +
                            "] Not saved; the change is kept in memory and goes to the disk with "
                            "the next save.");
  }
}

}  // namespace

struct GameDataManager::Store {
  PlayerData playerData;
  LevelData levelData;
  ShopData shopData;
  // This run's picks; never saved.
  Character selectCharaterOutfit;
  Level lvSelected;
};

std::optional<GameDataManager::Store>& GameDataManager::Slot() {
  static std::optional<Store> store;
  return store;
}

GameDataManager::Store& GameDataManager::Started() {
  std::optional<Store>& store = Slot();
  if (!store) {
    store.emplace();  // new-player records, replaced by whatever the files hold
    LoadPlayerData();
    LoadLevelData();
    LoadCharactersShopData();
  }
  return *store;
}

void GameDataManager::StartUp() { Started(); }
bool GameDataManager::HasStarted() { return Slot().has_value(); }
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

void GameDataManager::SavePlayerData() {
  SaveAndLog(Started().playerData, kPlayerDataFile, "PlayerData");
}
void GameDataManager::SaveLevelData() {
  SaveAndLog(Started().levelData, kLevelDataFile, "LevelData");
}
void GameDataManager::SaveCharactersShoprData() {
  SaveAndLog(Started().shopData, kCharactersShopDataFile, "CharactersShopData");
}

std::int32_t GameDataManager::GetCoins() { return Started().playerData.coin; }

void GameDataManager::AddCoins(std::int32_t amount) {
  PlayerData& player = Started().playerData;
  player.coin = SaturatingSum(player.coin, amount);
  SavePlayerData();
}

bool GameDataManager::CanSpendCoins(std::int32_t amount) {
  return Started().playerData.coin >= amount;
}

void GameDataManager::SpendCoins(std::int32_t amount) {
  PlayerData& player = Started().playerData;
  player.coin = SaturatingSum(player.coin, -static_cast<std::int64_t>(amount));
  SavePlayerData();
}

std::int32_t GameDataManager::GetSelectedCharIndex() {
  return Started().playerData.selectCharacterIndex;
}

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

void GameDataManager::AddLevelUnlocked(std::int32_t characterIndex) {
  Started().levelData.levelUnlocked.Add(characterIndex);
  SaveLevelData();
}

const nrbf::Int32List& GameDataManager::GetAllLevelUnlocked() {
  return Started().levelData.levelUnlocked;
}

std::int32_t GameDataManager::GetLevelUnlocked(std::int32_t index) {
  const nrbf::Int32List& list = Started().levelData.levelUnlocked;
  return list.Items()[engine::CheckIndex(index, list.Items().size())];
}

void GameDataManager::AddPurchasedCharacter(std::int32_t characterIndex) {
  Started().shopData.purchasedCharactersIndexes.Add(characterIndex);
  SaveCharactersShoprData();
}

const nrbf::Int32List& GameDataManager::GetAllPurchasedCharacter() {
  return Started().shopData.purchasedCharactersIndexes;
}

std::int32_t GameDataManager::GetPurchasedCharacter(std::int32_t index) {
  const nrbf::Int32List& list = Started().shopData.purchasedCharactersIndexes;
  return list.Items()[engine::CheckIndex(index, list.Items().size())];
}

}  // namespace game
