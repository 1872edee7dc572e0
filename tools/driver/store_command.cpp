/*
 * Turns the words of a `store` command into one call on GameDataManager, and reads that manager's
 * getters back as a JSON object. Nothing is kept here between commands, so each one builds on what
 * earlier ones left in the manager. Error text comes back for a malformed command or an unknown
 * outfit; a level outside the catalogue is only logged.
 */
#include "tools/driver/store_command.h"

#include <algorithm>

#include "game/progress/catalogues.h"
#include "game/progress/game_data_manager.h"
#include "platform/engine.h"

namespace driver {

using engine::Debug;
using game::GameDataManager;
using nlohmann::json;

namespace {

bool ToInt(const std::string& text, int& value) {
  try {
    value = engine::ParseInt(text);
    return true;
  } catch (const engine::FormatError&) {
    return false;
  }
}

}  // namespace

std::string RunStoreCommand(const std::vector<std::string>& w) {
  const std::string usage = std::string("usage: ") + kStoreUsage;
  int n = 0;
  if (w.size() == 2 && w[1] == "Start") {
    GameDataManager::StartUp();
    return {};
  }
  // Start takes no number, so `store Start 5` passes this test, matches no operation below and
  // ends in the usage text.
  if (w.size() != 3 || !ToInt(w[2], n)) return usage;
  const std::string& op = w[1];
  if (op == "AddCoins") {
    GameDataManager::AddCoins(n);
  } else if (op == "SpendCoins") {
    GameDataManager::SpendCoins(n);
  } else if (op == "AddLevelUnlocked") {
    GameDataManager::AddLevelUnlocked(n);
  } else if (op == "AddPurchasedCharacter") {
    GameDataManager::AddPurchasedCharacter(n);
  } else if (op == "SetSelectCharOutfit") {
    const auto& outfits = game::Catalogues::Outfits().characters;
    // Matched on the index field, not the place in the list; if two share an index, the first is
    // taken.
    auto it = std::find_if(outfits.begin(), outfits.end(),
                           [n](const game::Character& c) { return c.index == n; });
    if (it == outfits.end())
      return "store SetSelectCharOutfit: no outfit has index " + std::to_string(n);
    GameDataManager::SetSelectCharOutfit(*it, n);
  } else if (op == "SetSelectedLevel") {
    try {
      // GetLevel runs first: when it throws, SetSelectedLevel is never entered.
      GameDataManager::SetSelectedLevel(game::Catalogues::Levels().GetLevel(n), n);
    } catch (const engine::EngineError& e) {
      Debug::LogError(e.what());  // a position outside the catalogue stops there, as in the game
    }
  } else {
    return usage;
  }
  return {};
}

json StoreJson() {
  // An empty list prints as [], not null.
  auto list = [](const nrbf::Int32List& l) {
    return json(std::vector<int>(l.Items().begin(), l.Items().end()));
  };
  return {{"coin", GameDataManager::GetCoins()},
          {"selectCharacterIndex", GameDataManager::GetSelectedCharIndex()},
          {"selectedIndexLevel", GameDataManager::GetLevelSelectedIndex()},
          {"levelUnlocked", list(GameDataManager::GetAllLevelUnlocked())},
          {"purchasedCharactersIndexes", list(GameDataManager::GetAllPurchasedCharacter())}};
}

}  // namespace driver
