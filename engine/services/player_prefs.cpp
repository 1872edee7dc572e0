#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "engine/services/data_folder_moves.h"
#include "engine/services/service_states.h"
#include "platform/engine/float_chars.h"
#include "platform/engine/log.h"
#include "platform/file_commit.h"
#include "platform/files.h"
#include "platform/prefs.h"

namespace engine {
namespace {

using nlohmann::json;
using Value = PrefsState::Value;

constexpr const char* kFileName = "prefs.json";
// A few settings take a few hundred bytes; anything near this is not a preferences file.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// A float as the shortest decimal that reads back as the same float, so the file shows 0.3 and
// not 0.30000001192092896. JSON has no NaN or infinity; those are written as words.
json FloatJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  char* end = ToChars(text, text + sizeof text, value).ptr;
  double shortest = 0;
  FromChars(text, end, shortest);  // locale-free, unlike strtod
  return shortest;
}

std::optional<float> FloatFromJson(const json& value) {
  if (value.is_number()) {
    double number = value.get<double>();
    // Past the largest float (and the half step that still rounds down to it) the conversion is
    // undefined; such a value was never written by us.
    constexpr double kRoundsToFloatMax = 0x1.ffffffp127;
    if (!(std::abs(number) < kRoundsToFloatMax)) return std::nullopt;
    return static_cast<float>(number);
  }
  if (value == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (value == "inf") return std::numeric_limits<float>::infinity();
  if (value == "-inf") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::string Serialize(const std::map<std::string, Value>& values) {
  json file = json::object();
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value)) {
      file[key] = {{"int", *number}};
    } else if (const float* real = std::get_if<float>(&value)) {
      file[key] = {{"float", FloatJson(*real)}};
    } else {
      file[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  // Text that is not UTF-8 cannot be JSON; its bad bytes are written as U+FFFD.
  return file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The stored values, or what is wrong with the file.
std::variant<std::map<std::string, Value>, std::string> Parse(
    const std::vector<std::uint8_t>& bytes) {
  json file;
  try {
    file = json::parse(bytes);
  } catch (const json::exception& e) {
    // Not only syntax: a number too large for a double (1e400) is an error of its own kind.
    return std::string(e.what());
  }
  if (!file.is_object()) return std::string("the file is not a JSON object");
  std::map<std::string, Value> values;
  for (const auto& [key, entry] : file.items()) {
    std::string where = "the value of \"" + key + "\"";
    if (!entry.is_object() || entry.size() != 1) {
      return where + " is not one of {\"int\": …}, {\"float\": …}, {\"string\": …}";
    }
    const std::string& type = entry.begin().key();
    const json& value = entry.begin().value();
    if (type == "int" && value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
      values[key] = value.get<int>();
    } else if (std::optional<float> real = type == "float" ? FloatFromJson(value) : std::nullopt) {
      values[key] = *real;
    } else if (type == "string" && value.is_string()) {
      values[key] = value.get<std::string>();
    } else {
      return where + " is not a valid " + type;
    }
  }
  return values;
}

// The stored values; an unreadable file is named in state.unreadable.
std::map<std::string, Value> LoadFile(const std::string& path, PrefsState& state) {
  // A change that spans files first: its temporary file would otherwise go as a killed writer's.
  FileCommit::RollForward();
  Files::RemoveLeftoverTemporaries(path);  // a killed writer's, in the folder this game owns
  FileRead read = Files::ReadRegular(path, kMaxFileBytes);
  if (read.outcome == ReadOutcome::Missing) return {};
  // Nothing of it was read, so nothing says it is damaged: it stays, and is not written over.
  if (read.outcome == ReadOutcome::NotRegular || read.outcome == ReadOutcome::Failed) {
    state.unreadable = read.problem;
    Debug::LogError("[PlayerPrefs] '" + path + "' can't be read (" + read.problem +
                    "); it is left as it is and not saved over. The game starts with no stored "
                    "preferences.");
    return {};
  }
  std::string problem = read.problem;
  if (read.ok()) {
    auto parsed = Parse(read.bytes);
    if (auto* values = std::get_if<std::map<std::string, Value>>(&parsed)) {
      return std::move(*values);
    }
    problem = std::get<std::string>(parsed);
  }
  std::optional<std::string> aside = Files::MoveAside(path, "damaged");
  Debug::LogError("[PlayerPrefs] '" + path + "' is damaged (" + problem + "); " +
                  (aside ? "kept aside as '" + *aside + "'" : "it could not be moved aside") +
                  ". The game starts with no stored preferences.");
  return {};
}

PrefsState& PrefsStore() {
  PrefsState& state = PlatformServices::Current().states().prefs;
  std::string path = PlayerPrefs::FilePath();
  if (!state.loaded || state.loadedFrom != path || state.folderMoves != DataFolderMoves()) {
    state.unreadable.clear();
    state.values = LoadFile(path, state);
    state.loadedFrom = path;
    state.folderMoves = DataFolderMoves();
    state.loaded = true;
    state.unsaved = false;
  }
  return state;
}

void NotSaved(PrefsState& state) {
  Debug::LogError(
      "[PlayerPrefs] The preferences were not saved; they stay in memory and the "
      "next change tries again.");
  state.unsaved = true;
}

void Write(PrefsState& state) {
  if (!state.unreadable.empty()) {
    Debug::LogError("[PlayerPrefs] The preferences were not saved: '" + state.loadedFrom +
                    "' can't be read (" + state.unreadable +
                    "), so it is not saved over; they stay in memory for this run.");
    FileCommit::Abandon();
    state.unsaved = true;
    return;
  }
  // Not even the folder is made again at a path that no longer names the game's own.
  if (!Application::HoldsPersistentDataPath() ||
      !Files::CreateFolders(Application::persistentDataPath())) {
    FileCommit::Abandon();  // the rest of the change must not land without the preferences
    NotSaved(state);
    return;
  }
  // With the open commit's other files, when a change spans them (the gift box's flag and coins).
  std::string text = Serialize(state.values);
  FileCommit::Write(state.loadedFrom, std::vector<std::uint8_t>(text.begin(), text.end()),
                    [&state](bool written) {
                      if (!written) NotSaved(state);
                      state.unsaved = !written;
                    });
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
  const auto& values = PrefsStore().values;
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

bool SameValue(const Value& a, const Value& b) {
  // NaN is never equal to itself, yet storing NaN over NaN changes nothing.
  if (const float* x = std::get_if<float>(&a)) {
    const float* y = std::get_if<float>(&b);
    return y && (*x == *y || (std::isnan(*x) && std::isnan(*y))) &&
           std::signbit(*x) == std::signbit(*y);
  }
  return a == b;
}

void Set(const std::string& key, Value value) {
  PrefsState& state = PrefsStore();
  auto it = state.values.find(key);
  if (it != state.values.end() && SameValue(it->second, value) && !state.unsaved) return;
  state.values[key] = std::move(value);
  Write(state);
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/" + kFileName; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Get(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return PrefsStore().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  PrefsState& state = PrefsStore();
  if (state.values.erase(key) == 0 && !state.unsaved) return;
  Write(state);
}

void PlayerPrefs::DeleteAll() {
  PrefsState& state = PrefsStore();
  if (state.values.empty() && !state.unsaved) return;
  state.values.clear();
  Write(state);
}

void PlayerPrefs::Save() {
  PrefsState& state = PrefsStore();
  if (state.unsaved) Write(state);
}

}  // namespace engine
