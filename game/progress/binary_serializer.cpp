#include "game/progress/binary_serializer.h"

#include "platform/engine/log.h"
#include "platform/files.h"

namespace game {
namespace {

using engine::Debug;
using engine::Files;

constexpr const char* kTag = "[BinarySerializer] ";

// What is wrong with a file's bytes (nothing when the reader took them as the record).
std::optional<std::string> ProblemWith(
    const std::optional<std::vector<std::uint8_t>>& bytes,
    const std::function<std::optional<std::string>(std::span<const std::uint8_t>)>& reader) {
  if (!bytes) return "it can't be read";
  if (bytes->empty()) return "it is empty";
  return reader(*bytes);
}

// Moves an unreadable file out of the way, bytes untouched; false when it could not be moved.
bool KeepAside(const std::string& path, std::string_view typeName, const std::string& problem) {
  std::optional<std::string> aside = Files::MoveAside(path, "damaged");
  Debug::LogError(
      kTag + ("'" + path + "' can't be read as " + std::string(typeName) + " (" + problem + "); ") +
      (aside ? "kept aside as '" + *aside + "'." : "it could not be moved aside."));
  return aside.has_value();
}

}  // namespace

std::string BinarySerializer::GetDirectoryPath() {
  return engine::Application::persistentDataPath() + "/" + std::string(folderName);
}

std::string BinarySerializer::GetDataPath() { return GetDirectoryPath() + "/"; }

std::string BinarySerializer::GetFilePath(const std::string& fileName) {
  return GetDirectoryPath() + "/" + fileName;
}

std::string BinarySerializer::GetBackupPath(const std::string& fileName) {
  return GetFilePath(fileName) + ".bak";
}

bool BinarySerializer::HasSaved(const std::string& fileName) {
  return Files::Exists(GetFilePath(fileName));
}

void BinarySerializer::DeleteDataFile(const std::string& fileName) {
  if (HasSaved(fileName)) Files::Delete(GetFilePath(fileName));
  // Left behind, the last good copy would bring the deleted record back at the next load.
  if (Files::Exists(GetBackupPath(fileName))) Files::Delete(GetBackupPath(fileName));
}

void BinarySerializer::DeleteAllDataFiles() {
  if (Files::Exists(GetDirectoryPath())) Files::DeleteFolder(GetDirectoryPath());
}

void BinarySerializer::LogNotSaveable(const std::string& typeName) {
  Debug::LogError(kTag + typeName + " is not a saveable record type; nothing was read or written.");
}

bool BinarySerializer::WriteRecord(const std::string& fileName, std::string_view typeName,
                                   std::span<const std::uint8_t> bytes, const Reader& check) {
  const std::string path = GetFilePath(fileName);
  auto notSaved = [&](const std::string& why) {
    Debug::LogError(kTag + ("'" + path + "' is not saved: " + why + "."));
    return false;
  };
  if (!Files::CreateFolders(GetDirectoryPath())) return notSaved("its folder can't be created");
  if (Files::Exists(path)) {
    std::optional<std::vector<std::uint8_t>> old = Files::ReadAll(path);
    if (std::optional<std::string> problem = ProblemWith(old, check)) {
      if (!KeepAside(path, typeName, *problem)) {
        return notSaved(
            "the unreadable file there could not be moved aside, so it is kept as it is");
      }
    } else if (!Files::WriteAtomic(GetBackupPath(fileName), *old)) {
      Debug::LogWarning(kTag + ("the last good copy of '" + path +
                                "' could not be written; the save goes on without it."));
    }
  }
  if (!Files::WriteAtomic(path, bytes)) return notSaved("writing it failed");
  return true;
}

bool BinarySerializer::ReadRecord(const std::string& fileName, std::string_view typeName,
                                  const Reader& take) {
  const std::string path = GetFilePath(fileName);
  const std::string backup = GetBackupPath(fileName);
  bool damaged = false;
  if (Files::Exists(path)) {
    std::optional<std::string> problem = ProblemWith(Files::ReadAll(path), take);
    if (!problem) return true;
    KeepAside(path, typeName, *problem);
    damaged = true;
  }
  if (Files::Exists(backup)) {
    std::optional<std::string> problem = ProblemWith(Files::ReadAll(backup), take);
    if (!problem) {
      Debug::LogWarning(kTag +
                        ("'" + path + "' recovered from its last good copy '" + backup + "'."));
      return true;
    }
    KeepAside(backup, typeName, *problem);
    damaged = true;
  }
  if (damaged) {
    Debug::LogError(kTag + ("no good copy of '" + path + "' is left; " + std::string(typeName) +
                            " starts as for a new player."));
  }
  return false;
}

}  // namespace game
