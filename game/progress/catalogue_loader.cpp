#include "game/progress/catalogue_loader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/text.h"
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

// A JSON text read as far as it is valid JSON. The DOM builder of the JSON library does the
// building; this only counts how deep the reading is, so that an error can be placed.
struct PartialDocument {
  json value;         // what was read before any error
  std::string error;  // empty when the whole text is valid JSON
  int depth = 0;      // how many objects and arrays were open at the error
  std::string key;    // the key of the top-level object being read at the error

  bool InsideList(const char* listName) const { return depth >= 2 && key == listName; }
  // Inside one of the list's entries, which is then the last, unfinished, one in `value`.
  bool InsideEntry(const char* listName) const { return depth >= 3 && key == listName; }
};

class PartialReader {
 public:
  explicit PartialReader(PartialDocument& document)
      : document_(document), builder_(document.value, false) {}

  bool null() { return builder_.null(); }
  bool boolean(bool value) { return builder_.boolean(value); }
  bool number_integer(json::number_integer_t value) { return builder_.number_integer(value); }
  bool number_unsigned(json::number_unsigned_t value) { return builder_.number_unsigned(value); }
  bool number_float(json::number_float_t value, const json::string_t& text) {
    return builder_.number_float(value, text);
  }
  bool string(json::string_t& value) { return builder_.string(value); }
  bool binary(json::binary_t& value) { return builder_.binary(value); }
  bool start_object(std::size_t size) { return Open() && builder_.start_object(size); }
  bool key(json::string_t& name) {
    if (document_.depth == 1) document_.key = name;
    return builder_.key(name);
  }
  bool end_object() { return Close() && builder_.end_object(); }
  bool start_array(std::size_t size) { return Open() && builder_.start_array(size); }
  bool end_array() { return Close() && builder_.end_array(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    document_.error = error.what();
    return false;
  }

 private:
  bool Open() {
    ++document_.depth;
    return true;
  }
  bool Close() {
    --document_.depth;
    return true;
  }

  PartialDocument& document_;
  nlohmann::detail::json_sax_dom_parser<json> builder_;
};

PartialDocument ParseAsFarAsValid(std::string_view text) {
  PartialDocument document;
  PartialReader reader(document);
  json::sax_parse(text, &reader);
  return document;
}

// The entries of the list under `listName`, up to the first bad one; logs what went wrong.
// Positions are meaningful (entry k is level k + 1; saves hold outfit positions), so an entry
// after a bad one cannot move up into its place.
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
  PartialDocument document = ParseAsFarAsValid(text);
  if (!document.error.empty() && !document.InsideList(listName)) {
    complain("not valid JSON (" + document.error + ")", 0);
    return {};
  }
  json& file = document.value;
  if (!file.is_object() || !file.contains(listName) || !file[listName].is_array() ||
      file.size() != 1) {
    complain("the file must be one object with the single list \"" + std::string(listName) + "\"",
             0);
    return {};
  }
  json& list = file[listName];
  if (document.InsideEntry(listName)) list.erase(list.size() - 1);
  std::vector<Entry> entries;
  for (const json& entry : list) {
    try {
      entries.push_back(read(entry));
    } catch (const EntryError& error) {
      complain("entry " + std::to_string(entries.size()) + " " + error.message, entries.size());
      return entries;
    }
  }
  // The JSON went wrong in the list (a number too large for any type, say): the entries read
  // whole before that place are kept, as before any other bad entry.
  if (!document.error.empty()) {
    complain(
        "entry " + std::to_string(entries.size()) + " is not valid JSON (" + document.error + ")",
        entries.size());
    return entries;
  }
  if (entries.empty()) complain("the list \"" + std::string(listName) + "\" is empty", 0);
  return entries;
}

// These two finish the log sentence "the game goes on ..." and must agree with what FallbackLevels
// and FallbackOutfits return.
constexpr const char* kLevelFallback = "with level 1 only";
constexpr const char* kOutfitFallback = "with the basic outfit only";

// Far more than a catalogue of every level and outfit a game could have.
constexpr std::size_t kMostCatalogueBytes = std::size_t{1} << 20;

// The file's text, or nothing (logged) when it cannot be read.
std::optional<std::string> ReadText(const std::string& path, const char* fallbackText) {
  std::optional<std::vector<std::uint8_t>> bytes =
      engine::Files::ReadAll(path, kMostCatalogueBytes);
  if (!bytes) {
    engine::Debug::LogError("[Catalogue] '" + path + "' can't be read; the game goes on " +
                            fallbackText + ".");
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

// A name longer than this would not fit its shop card, and every frame that draws the card
// lays the name out again.
constexpr std::size_t kMostOutfitNameChars = 40;

// Cuts every outfit name past the bound where the bound falls, saying so.
void BoundNames(std::vector<Character>& characters, const std::string& source) {
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (!engine::CutToChars(characters[i].name, kMostOutfitNameChars)) continue;
    engine::Debug::LogWarning("[Catalogue] '" + source + "': entry " + std::to_string(i) +
                              " \"name\" is longer than " + std::to_string(kMostOutfitNameChars) +
                              " characters; it is cut there.");
  }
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
  BoundNames(db.characters, source);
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
