#include "game/progress/user_levels.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/engine/text.h"
#include "platform/file_commit.h"
#include "platform/files.h"

namespace game {

namespace {

using engine::Debug;
using engine::FileRead;
using engine::Files;
using engine::ReadOutcome;

const std::string kStoreTag = "[UserLevels] ";
constexpr std::size_t kMostIdDigits = 6;
// "proven" and a checksum, "paid", and the line ends: a state is a few dozen bytes.
constexpr std::size_t kMaxStateBytes = 256;

UserLevels::LevelCheck& StoreLevelCheck() {
  static UserLevels::LevelCheck check;
  return check;
}

// An id as the store makes them: a whole number without a leading zero, of a few digits.
bool IsLevelId(std::string_view id) {
  return !id.empty() && id.size() <= kMostIdDigits && id.front() != '0' &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The id a name in the folder belongs to ("12.txt", "12.state", "12.txt.damaged-…"), or 0.
long LevelIdOfName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || !IsLevelId(name.substr(0, dot))) return 0;
  return std::stol(std::string(name.substr(0, dot)));
}

// The ids of the level files there, in the order they were made, and the highest id any name
// there uses (a level set aside keeps its id from being given again, and so its state).
struct LevelListing {
  std::vector<long> levels;
  std::vector<long> named;  // every id some name there belongs to, a killed writer's too
  long highest = 0;
};

LevelListing ListLevelFolder() {
  LevelListing listing;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(UserLevels::FolderPath(), error)) {
    const std::string name = entry.path().filename().string();
    long id = LevelIdOfName(name);
    if (id == 0) continue;
    listing.highest = std::max(listing.highest, id);
    listing.named.push_back(id);
    if (name == std::to_string(id) + ".txt") listing.levels.push_back(id);
  }
  std::sort(listing.levels.begin(), listing.levels.end());
  return listing;
}

// Which text a proof stands for. Not a guard against a player who edits their own data folder,
// only a way to tell a changed text from the proven one.
std::string LevelChecksum(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

struct LevelState {
  std::string provenChecksum;  // empty: not proven
  bool paid = false;
};

std::string LevelStateText(const LevelState& state) {
  std::string text;
  if (!state.provenChecksum.empty()) text += "proven " + state.provenChecksum + "\n";
  if (state.paid) text += "paid\n";
  return text;
}

bool IsLevelChecksum(std::string_view word) {
  return word.size() == 16 && std::all_of(word.begin(), word.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// The state's lines, or nothing when a line is none the store writes.
std::optional<LevelState> ParseLevelState(std::string_view text) {
  LevelState state;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line == "paid") {
      state.paid = true;
    } else if (line.starts_with("proven ") && IsLevelChecksum(line.substr(7))) {
      state.provenChecksum = std::string(line.substr(7));
    } else {
      return std::nullopt;
    }
  }
  return state;
}

void KeepLevelAside(const std::string& path, const std::string& problem, const char* what) {
  std::optional<std::string> aside = Files::MoveAside(path, "damaged");
  Debug::LogError(kStoreTag + ("'" + path + "' is not " + what + " (" + problem + "); ") +
                  (aside ? "kept aside as '" + *aside + "', and the other levels are listed."
                         : "it could not be moved aside, and is left as it is."));
}

// Clears what a killed writer left of the file, first finishing a change that spans files
// (its new bytes may still wait in a temporary file). Only the folder's owner may.
void ClearLevelLeftovers(const std::string& path) {
  if (!engine::Application::HoldsPersistentDataPath()) return;
  Files::RemoveLeftoverTemporaries(path);
}

LevelState ReadLevelState(const std::string& id) {
  const std::string path = UserLevels::StatePath(id);
  ClearLevelLeftovers(path);
  FileRead read = Files::ReadRegular(path, kMaxStateBytes);
  if (read.outcome == ReadOutcome::Missing) return {};
  if (!read.ok() && read.outcome != ReadOutcome::TooLarge) {
    Debug::LogError(kStoreTag + ("'" + path + "' can't be read (" + read.problem +
                                 "); it is left as it is, and the level counts as not proven."));
    return {};
  }
  std::optional<LevelState> state;
  if (read.ok())
    state = ParseLevelState(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  if (!state) {
    KeepLevelAside(path, read.ok() ? "not a level's state" : read.problem, "a level's state");
    return {};
  }
  return *state;
}

// What is wrong with the text as a stored level, or nothing.
std::optional<std::string> StoredLevelProblem(std::string_view text) {
  if (text.size() > UserLevels::kMaxTextBytes) {
    return "it is larger than the " + std::to_string(UserLevels::kMaxTextBytes) +
           " bytes a level may be";
  }
  if (text.empty()) return "it is empty";
  if (StoreLevelCheck()) return StoreLevelCheck()(text);
  return std::nullopt;
}

std::optional<UserLevel> ReadStoredLevel(long number) {
  const std::string id = std::to_string(number);
  const std::string path = UserLevels::TextPath(id);
  ClearLevelLeftovers(path);
  FileRead read = Files::ReadRegular(path, UserLevels::kMaxTextBytes);
  if (read.outcome == ReadOutcome::Missing) return std::nullopt;
  if (read.outcome == ReadOutcome::NotRegular || read.outcome == ReadOutcome::Failed) {
    Debug::LogError(kStoreTag + ("'" + path + "' can't be read (" + read.problem +
                                 "); it is left as it is and not listed."));
    return std::nullopt;
  }
  std::string text(read.bytes.begin(), read.bytes.end());
  std::optional<std::string> problem =
      read.ok() ? StoredLevelProblem(text) : std::optional<std::string>(read.problem);
  if (problem) {
    KeepLevelAside(path, *problem, "a level");
    return std::nullopt;
  }
  LevelState state = ReadLevelState(id);
  bool proven = !state.provenChecksum.empty() && state.provenChecksum == LevelChecksum(text);
  return UserLevel{id, std::move(text), proven};
}

// Whether the store may write now, with the folder there; logged when not.
bool StoreReadyToWrite(const std::string& what) {
  // The folder may be another game's by now.
  if (!engine::Application::HoldsPersistentDataPath()) {
    Debug::LogError(kStoreTag + what +
                    " is not saved: the data folder was moved or replaced while "
                    "the game ran.");
    return false;
  }
  if (!Files::CreateFolders(UserLevels::FolderPath())) {
    Debug::LogError(kStoreTag + what + " is not saved: its folder can't be created.");
    return false;
  }
  return true;
}

// At once, through the journal's writer: a change spanning files that failed is retried whole.
bool WriteLevelFile(const std::string& path, std::string_view text, const std::string& what) {
  engine::FileWrite write{path, {text.begin(), text.end()}};
  if (engine::FileCommit::WriteTogether(std::span(&write, 1))) return true;
  Debug::LogError(kStoreTag + what + " is not saved: writing '" + path + "' failed.");
  Files::RemoveLeftoverTemporaries(path);
  return false;
}

// A state with nothing to say is no file at all.
bool WriteLevelState(const std::string& id, const LevelState& state) {
  const std::string path = UserLevels::StatePath(id);
  std::string text = LevelStateText(state);
  if (text.empty()) return Files::Delete(path);
  return WriteLevelFile(path, text, "the state of level " + id);
}

}  // namespace

void UserLevels::SetLevelCheck(LevelCheck check) { StoreLevelCheck() = std::move(check); }

std::string UserLevels::FolderPath() {
  return engine::Application::persistentDataPath() + "/" + std::string(kFolderName);
}

std::string UserLevels::TextPath(const std::string& id) { return FolderPath() + "/" + id + ".txt"; }

std::string UserLevels::StatePath(const std::string& id) {
  return FolderPath() + "/" + id + ".state";
}

std::vector<UserLevel> UserLevels::List() {
  engine::FileCommit::RollForward();
  LevelListing listing = ListLevelFolder();
  // A write killed before its rename leaves only a temporary file, maybe of a level never made.
  for (long id : listing.named) {
    ClearLevelLeftovers(TextPath(std::to_string(id)));
    ClearLevelLeftovers(StatePath(std::to_string(id)));
  }
  std::vector<UserLevel> levels;
  for (long number : listing.levels) {
    if (levels.size() == kMostLevels) {
      Debug::LogWarning(kStoreTag + ("only the first " + std::to_string(kMostLevels) +
                                     " levels in '" + FolderPath() + "' are listed."));
      break;
    }
    if (std::optional<UserLevel> level = ReadStoredLevel(number))
      levels.push_back(std::move(*level));
  }
  return levels;
}

std::optional<UserLevel> UserLevels::Find(const std::string& id) {
  if (!IsLevelId(id)) return std::nullopt;
  engine::FileCommit::RollForward();
  return ReadStoredLevel(std::stol(id));
}

std::optional<std::string> UserLevels::Add(std::string_view text) {
  if (std::optional<std::string> problem = StoredLevelProblem(text)) {
    Debug::LogError(kStoreTag + ("the new level is not stored: " + *problem + "."));
    return std::nullopt;
  }
  if (!StoreReadyToWrite("the new level")) return std::nullopt;
  engine::FileCommit::RollForward();
  LevelListing listing = ListLevelFolder();
  if (listing.levels.size() >= kMostLevels) {
    Debug::LogError(kStoreTag +
                    ("the new level is not stored: there are " +
                     std::to_string(listing.levels.size()) + " already, the most kept."));
    return std::nullopt;
  }
  const std::string id = std::to_string(listing.highest + 1);
  if (!IsLevelId(id)) {
    Debug::LogError(kStoreTag + "the new level is not stored: no level number is left.");
    return std::nullopt;
  }
  if (!WriteLevelFile(TextPath(id), text, "the new level")) return std::nullopt;
  Debug::Log(kStoreTag + ("stored level " + id + "."));
  return id;
}

bool UserLevels::Replace(const std::string& id, std::string_view text) {
  std::optional<UserLevel> old = Find(id);
  if (!old) {
    Debug::LogError(kStoreTag +
                    ("level " + engine::Quoted(id) + " is not replaced: there is none."));
    return false;
  }
  if (std::optional<std::string> problem = StoredLevelProblem(text)) {
    Debug::LogError(kStoreTag + ("level " + id + " is not replaced: " + *problem + "."));
    return false;
  }
  if (old->text == text) return true;
  if (!StoreReadyToWrite("level " + id)) return false;
  // The proof goes before the text it stood for: a stop between the two leaves a level that is
  // not proven, never a new text with an old proof (which the checksum would refuse anyway).
  LevelState state = ReadLevelState(id);
  state.provenChecksum.clear();
  if (!WriteLevelState(id, state)) return false;
  return WriteLevelFile(TextPath(id), text, "level " + id);
}

bool UserLevels::Remove(const std::string& id) {
  if (!Find(id)) return false;
  if (!StoreReadyToWrite("the removal of level " + id)) return false;
  if (!Files::Delete(TextPath(id))) return false;
  Files::Delete(StatePath(id));
  Debug::Log(kStoreTag + ("removed level " + id + "."));
  return true;
}

bool UserLevels::MarkProven(const std::string& id, std::string_view text) {
  std::optional<UserLevel> level = Find(id);
  if (!level || level->text != text) return false;
  if (level->proven) return true;
  if (!StoreReadyToWrite("the proof of level " + id)) return false;
  LevelState state = ReadLevelState(id);
  state.provenChecksum = LevelChecksum(text);
  return WriteLevelState(id, state);
}

bool UserLevels::HasPaid(const std::string& id) { return IsLevelId(id) && ReadLevelState(id).paid; }

void UserLevels::MarkPaid(const std::string& id, std::function<void(bool saved)> done) {
  if (!IsLevelId(id) || !StoreReadyToWrite("the payment of level " + id)) {
    engine::FileCommit::Abandon();
    return done(false);
  }
  LevelState state = ReadLevelState(id);
  state.paid = true;
  std::string text = LevelStateText(state);
  engine::FileCommit::Write(StatePath(id), {text.begin(), text.end()}, std::move(done));
}

}  // namespace game
