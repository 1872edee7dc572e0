#pragma once
// The game's three saved records, and what makes a type saveable: a SaveRecord specialisation
// that names the type and turns it into a stream and back. The serializer refuses any other type.
// Encoding refuses, rather than writes, a stream the reader would not take back.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/progress/nrbf/encoder.h"
#include "game/progress/nrbf/records.h"

namespace game {

using PlayerData = nrbf::PlayerData;
using LevelData = nrbf::LevelData;
using ShopData = nrbf::ShopData;

template <class T>
struct SaveRecord;  // left undefined: a type is saveable only once declared below

template <class T>
concept Saveable = requires {
  SaveRecord<T>::kTypeName;
};

template <>
struct SaveRecord<PlayerData> {
  static constexpr std::string_view kTypeName = "PlayerData";
  static nrbf::Result<std::vector<std::uint8_t>> Encode(const PlayerData& data) {
    return nrbf::Encode(nrbf::PlayerDataToStream(data));
  }
  static nrbf::Result<PlayerData> Decode(std::span<const std::uint8_t> bytes) {
    return nrbf::DecodePlayerData(bytes);
  }
};

template <>
struct SaveRecord<LevelData> {
  static constexpr std::string_view kTypeName = "LevelData";
  static nrbf::Result<std::vector<std::uint8_t>> Encode(const LevelData& data) {
    return nrbf::Encode(nrbf::LevelDataToStream(data));
  }
  static nrbf::Result<LevelData> Decode(std::span<const std::uint8_t> bytes) {
    return nrbf::DecodeLevelData(bytes);
  }
};

template <>
struct SaveRecord<ShopData> {
  static constexpr std::string_view kTypeName = "ShopData";
  static nrbf::Result<std::vector<std::uint8_t>> Encode(const ShopData& data) {
    return nrbf::Encode(nrbf::ShopDataToStream(data));
  }
  static nrbf::Result<ShopData> Decode(std::span<const std::uint8_t> bytes) {
    return nrbf::DecodeShopData(bytes);
  }
};

}  // namespace game
