#pragma once
// `store OP [N]`: one operation of the game data store, called as the game calls it, and the
// store's state as `report` prints it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace driver {

inline constexpr const char* kStoreUsage =
    "store Start | store AddCoins|SpendCoins|SetSelectCharOutfit|SetSelectedLevel|"
    "AddLevelUnlocked|AddPurchasedCharacter N";

// words: the whole command line, "store" first. Returns "" or what was wrong.
std::string RunStoreCommand(const std::vector<std::string>& words);

nlohmann::json StoreJson();

}  // namespace driver
