#pragma once
// The game's three saved records and their streams: the only part of the codec the game data
// store needs. Encoding lays a record out exactly as BinaryFormatter lays it out; decoding takes
// any valid stream whose root is the record's class, from whatever library, and checks every
// member's name and type on the way.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/progress/nrbf/int32_list.h"
#include "game/progress/nrbf/object_model.h"
#include "game/progress/nrbf/result.h"

namespace nrbf {

// The library our records claim to come from.
inline constexpr std::string_view kGameLibrary =
    "Pawpath, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The platform's generic list of Int32, named as .NET names it, from its core library.
inline constexpr std::string_view kInt32ListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

struct PlayerData {
  std::int32_t coin = 0;
  std::int32_t selectCharacterIndex = 0;
  bool operator==(const PlayerData&) const = default;
};

struct LevelData {
  std::int32_t selectedIndexLevel = 0;
  Int32List levelUnlocked;
  bool operator==(const LevelData&) const = default;
};

struct ShopData {
  Int32List purchasedCharactersIndexes;
  bool operator==(const ShopData&) const = default;
};

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data);
std::vector<std::uint8_t> EncodeLevelData(const LevelData& data);
std::vector<std::uint8_t> EncodeShopData(const ShopData& data);

Result<PlayerData> DecodePlayerData(std::span<const std::uint8_t> bytes);
Result<LevelData> DecodeLevelData(std::span<const std::uint8_t> bytes);
Result<ShopData> DecodeShopData(std::span<const std::uint8_t> bytes);

// The same, one step short of bytes.
Stream PlayerDataToStream(const PlayerData& data);
Stream LevelDataToStream(const LevelData& data);
Stream ShopDataToStream(const ShopData& data);
Result<PlayerData> PlayerDataFromStream(const Stream& stream);
Result<LevelData> LevelDataFromStream(const Stream& stream);
Result<ShopData> ShopDataFromStream(const Stream& stream);

}  // namespace nrbf
