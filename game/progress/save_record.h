#pragma once
// The game's three saved records, and what makes a type saveable: a SaveRecord specialisation
// that names the type and turns it into a stream and back. The serializer refuses any other type.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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
  static std::vector<std::uint8_t> Encode(const PlayerData& data) {
    return nrbf::EncodePlayerData(data);
  }
  static nrbf::Result<PlayerData> Decode(std::span<const std::uint8_t> bytes) {
    return nrbf::DecodePlayerData(bytes);
  }
};

template <>
struct SaveRecord<LevelData> {
  static constexpr std::string_view kTypeName = "LevelData";
  static std::vector<std::uint8_t> Encode(const LevelData& data) {
    return nrbf::EncodeLevelData(data);
  }
  static nrbf::Result<LevelData> Decode(std::span<const std::uint8_t> bytes) {
    return nrbf::DecodeLevelData(bytes);
  }
};

template <>
struct SaveRecord<ShopData> {
  static constexpr std::string_view kTypeName = "ShopData";
  static std::vector<std::uint8_t> Encode(const ShopData& data) {
    return nrbf::EncodeShopData(data);
  }
  static nrbf::Result<ShopData> Decode(std::span<const std::uint8_t> bytes) {
    return nrbf::DecodeShopData(bytes);
  }
};

}  // namespace game
