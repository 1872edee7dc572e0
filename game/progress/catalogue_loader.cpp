/*
 * Turns JSON text into a catalogue in stages: the file is read as text, the outer object and its
 * single list are checked, and each entry goes through a reader for its type. The readers report a
 * bad field by throwing; the shared list loop catches that, logs it and stops with what it has so
 * far. An empty result stands for failure, and the parse functions replace it with a built-in
 * catalogue of one entry, so callers get at least one.
 */
#include "game/progress/catalogue_loader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "platform/engine/log.h"
#include "platform/files.h"

namespace game {
namespace {

using nlohmann::json;

// Thrown while reading one entry; caught in this file only.
struct EntryError {
  std::string message;
};

// Must run before any field is read: the field readers use at(), which throws the JSON library's
// own exception on a missing name, and the list loop catches only EntryError. Unknown names are
// looked for first, so "pric" in place of "price" is reported as the unknown field, not as the
// missing one.
void CheckFields(const json& entry, const std::set<std::string>& known) {
  if (!entry.is_object()) throw EntryError{"is not an object"};
  for (const auto& [name, value] : entry.items()) {
    if (!known.contains(name)) throw EntryError{"has an unknown field \"" + name + "\""};
  }
  for (const std::string& name : known) {
    if (!entry.contains(name)) throw EntryError{"has no \"" + name + "\""};
  }
}

// A number written as 1.0 is refused because it parses as floating point, and 2147483648 because
// it is one above the 32-bit maximum. The range is tested before the value is narrowed.
std::int32_t Int32Field(const json& entry, const char* name, bool allowNegative = true) {
  const json& value = entry.at(name);
  std::int64_t min = allowNegative ? std::numeric_limits<std::int32_t>::min() : 0;
  if (!value.is_number_integer() || value < min ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw EntryError{"\"" + std::string(name) + "\" must be a 32-bit whole number" +
                     (allowNegative ? "" : ", 0 or more")};
  }
  return value.get<std::int32_t>();
}

bool BoolField(const json& entry, const char* name) {
  const json& value = entry.at(name);
  if (!value.is_boolean()) throw EntryError{"\"" + std::string(name) + "\" must be true or false"};
  return value.get<bool>();
}

std::string StringField(const json& entry, const char* name) {
  const json& value = entry.at(name);
  if (!value.is_string()) throw EntryError{"\"" + std::string(name) + "\" must be text"};
  return value.get<std::string>();
}

Level ReadLevel(const json& entry) {
  CheckFields(entry, {"index", "isUncloked"});
  return {Int32Field(entry, "index"), BoolField(entry, "isUncloked")};
}

// A price of 0 is accepted and -1 is not. Braced initialisers run left to right, so of several bad
// values the first in this order is reported.
Character ReadCharacter(const json& entry) {
  CheckFields(entry, {"index", "name", "isPurchased", "price"});
  return {Int32Field(entry, "index"), StringField(entry, "name"), BoolField(entry, "isPurchased"),
          Int32Field(entry, "price", false)};
}

// The entries of the list under `listName`, up to the first bad one; logs what went wrong.
template <class Entry>
std::vector<Entry> ReadEntries(std::string_view text, const std::string& source,
                               const char* listName, Entry (*read)(const json&),
                               const std::string& fallbackText) {
  auto complain = [&](const std::string& problem, std::size_t kept) {
    std::string rest =
        kept == 0 ? fallbackText : "with the " + std::to_string(kept) + " entries before it";
    engine::Debug::LogError("[Catalogue] '" + source + "': " + problem + "; the game goes on " +
                            rest + ".");
  };
  json file;
  try {
    file = json::parse(text);
  } catch (const json::parse_error& e) {
    complain(std::string("not valid JSON (") + e.what() + ")", 0);
    return {};
  }
  // The order matters: file[listName] on a mutable object would insert a null under a missing
  // name, so contains() is asked first. The size test refuses any second top-level field.
  if (!file.is_object() || !file.contains(listName) || !file[listName].is_array() ||
      file.size() != 1) {
    complain("the file must be one object with the single list \"" + std::string(listName) + "\"",
             0);
    return {};
  }
  std::vector<Entry> entries;
  for (const json& entry : file[listName]) {
    try {
      entries.push_back(read(entry));
    } catch (const EntryError& error) {
      // The number of entries kept is also the position of the bad one: when the third entry is
      // bad, the log names entry 2 and says the game goes on with the 2 entries before it.
      complain("entry " + std::to_string(entries.size()) + " " + error.message, entries.size());
      return entries;
    }
  }
  if (entries.empty()) complain("the list \"" + std::string(listName) + "\" is empty", 0);
  return entries;
}

// These two finish the log sentence "the game goes on ..." and must agree with what FallbackLevels
// and FallbackOutfits return.
constexpr const char* kLevelFallback = "with level 1 only";
constexpr const char* kOutfitFallback = "with the basic outfit only";

// The file's text, or nothing (logged) when it cannot be read.
std::optional<std::string> ReadText(const std::string& path, const char* fallbackText) {
  std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAll(path);
  if (!bytes) {
    engine::Debug::LogError("[Catalogue] '" + path + "' can't be read; the game goes on " +
                            fallbackText + ".");
    return std::nullopt;
  }
  // An empty file still counts as text here; it fails later as invalid JSON and is logged there.
  return std::string(bytes->begin(), bytes->end());
}

LevelDataBase FallbackLevels() { return {.lv = {{0, true}}}; }
ShopOutfiCharaterDB FallbackOutfits() { return {.characters = {{0, "Basic", true, 0}}}; }

}  // namespace

LevelDataBase ParseLevelDataBase(std::string_view text, const std::string& source) {
  LevelDataBase db;
  db.lv = ReadEntries<Level>(text, source, "levels", ReadLevel, kLevelFallback);
  return db.lv.empty() ? FallbackLevels() : db;
}

ShopOutfiCharaterDB ParseShopOutfiCharaterDB(std::string_view text, const std::string& source) {
  ShopOutfiCharaterDB db;
  db.characters =
      ReadEntries<Character>(text, source, "characters", ReadCharacter, kOutfitFallback);
  return db.characters.empty() ? FallbackOutfits() : db;
}

LevelDataBase LoadLevelDataBase(const std::string& path) {
  std::optional<std::string> text = ReadText(path, kLevelFallback);
  return text ? ParseLevelDataBase(*text, path) : FallbackLevels();
}

ShopOutfiCharaterDB LoadShopOutfiCharaterDB(const std::string& path) {
  std::optional<std::string> text = ReadText(path, kOutfitFallback);
  return text ? ParseShopOutfiCharaterDB(*text, path) : FallbackOutfits();
}

}  // namespace game
