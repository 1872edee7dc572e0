/*
 * Turns the three save records into one JSON text and back. Export takes the records from
 * GameDataManager, encodes each through its SaveRecord and stores the bytes as base64 under the
 * save file's name. Import goes the other way into a local copy, checking size, JSON form, game,
 * version and then each record, and stops at the first problem. GameDataManager is asked to
 * replace the progress only once all three have decoded.
 */
#include "game/progress/progress_file.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "game/progress/game_data_manager.h"
#include "game/progress/save_record.h"
#include "platform/engine/log.h"

namespace game {

namespace {

using nlohmann::json;

constexpr const char* kGame = "Pawpath";
constexpr int kVersion = 1;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (i + 1 < bytes.size()) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (i + 2 < bytes.size()) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k) {
      // Character k needs byte i + k - 1, hence <= and not <. A lone last byte 0x4D makes the
      // group 0x4D0000: k = 0 and 1 write T and Q, k = 2 and 3 write padding, giving "TQ==".
      text += i + k <= bytes.size() ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return text;
}

// Strict: whole groups of four, padding only at the end, nothing outside the alphabet.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::uint32_t group = 0;
    std::size_t padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      std::size_t value = kAlphabet.find(c);
      // The alphabet has no '=', so it passes only here, as third or fourth character of the last
      // group. Once one is counted, a letter after it is refused, as in "TQ=A".
      if (c == '=' && last && k >= 2) {
        ++padding;
        value = 0;
      } else if (value == std::string_view::npos || padding > 0) {
        return std::nullopt;
      }
      group = group << 6 | static_cast<std::uint32_t>(value);
    }
    // Each '=' takes one byte off the three: "TQ==" has padding 2, so only 0x4D is pushed.
    for (std::size_t k = 0; k < 3 - padding; ++k) {
      bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * k)));
    }
  }
  return bytes;
}

template <class T>
std::string Encoded(const T& record) {
  nrbf::Result<std::vector<std::uint8_t>> bytes = SaveRecord<T>::Encode(record);
  return bytes ? ToBase64(*bytes) : std::string();
}

// The record under name, read as its save file would be; the reason when it cannot be.
template <class T>
std::optional<std::string> ReadRecord(const json& records, const std::string& name, T& into) {
  auto found = records.find(name);
  if (found == records.end() || !found->is_string()) return "it has no " + name + " record";
  std::optional<std::vector<std::uint8_t>> bytes = FromBase64(found->get<std::string>());
  if (!bytes) return "its " + name + " record is not base64";
  nrbf::Result<T> read = SaveRecord<T>::Decode(*bytes);
  if (!read) {
    // Where the stream went wrong is for a bug report, not for the player.
    engine::Debug::LogWarning("[ProgressFile] " + name + ": " + read.GetError().message);
    return "its " + name + " record is damaged";
  }
  // Reached only after a full decode, so a refused record leaves into as it was.
  into = std::move(read).Value();
  return std::nullopt;
}

// The records the file holds, or why it is not a progress file.
std::optional<std::string> ReadFile(std::string_view text, GameDataManager::Records& into) {
  if (text.size() > ProgressFile::kMaxBytes) {
    return "it is larger than a progress file can be (" + std::to_string(text.size()) + " bytes)";
  }
  json file = json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A failed parse gives a discarded value, which is no object. This test must come first because
  // value() throws on anything but an object; a missing key yields null, which differs from the
  // name.
  if (!file.is_object() || file.value("game", json()) != kGame) {
    return "it is not a Pawpath progress file";
  }
  if (file.value("version", json()) != kVersion) {
    return "it is of a version this game does not know";
  }
  const json& records = file.value("records", json());
  // Exactly three members, with three names each looked up below, leaves no room for an extra
  // record.
  if (!records.is_object() || records.size() != 3) return "its records are not the three expected";
  if (auto problem = ReadRecord(records, GameDataManager::kPlayerDataFile, into.player)) {
    return problem;
  }
  if (auto problem = ReadRecord(records, GameDataManager::kLevelDataFile, into.level)) {
    return problem;
  }
  return ReadRecord(records, GameDataManager::kCharactersShopDataFile, into.shop);
}

}  // namespace

std::string ProgressFile::Export() {
  GameDataManager::Records records = GameDataManager::GetAllRecords();
  json file = {{"game", kGame},
               {"version", kVersion},
               {"records",
                {{GameDataManager::kPlayerDataFile, Encoded(records.player)},
                 {GameDataManager::kLevelDataFile, Encoded(records.level)},
                 {GameDataManager::kCharactersShopDataFile, Encoded(records.shop)}}}};
  // The library's default objects sort their keys, so "records" is written before "version"
  // despite the order above.
  return file.dump(2) + "\n";
}

std::optional<std::string> ProgressFile::Import(std::string_view text) {
  GameDataManager::Records records;
  if (std::optional<std::string> problem = ReadFile(text, records)) {
    return "This file cannot be loaded: " + *problem + ". Your progress is unchanged.";
  }
  if (!GameDataManager::ReplaceAllRecords(records)) {
    return "The progress in this file could not be saved. Your progress is unchanged.";
  }
  return std::nullopt;
}

}  // namespace game
