#include "game/progress/binary_serializer.h"

#include "platform/engine/log.h"
#include "platform/files.h"

namespace game {
namespace {

using engine::Debug;
using engine::FileRead;
using engine::Files;
using engine::ReadOutcome;

constexpr const char* kTag = "[BinarySerializer] ";

// Could not be read at all: not damage, since no byte of it was judged.
bool Unreadable(const FileRead& read) {
  return read.outcome == ReadOutcome::NotRegular || read.outcome == ReadOutcome::Failed;
}

// What is wrong with the bytes of a file that was there (nothing when the reader took them).
std::optional<std::string> Damage(
    const FileRead& read,
    const std::function<std::optional<std::string>(std::span<const std::uint8_t>)>& reader) {
  if (read.outcome == ReadOutcome::TooLarge) return read.problem;
  if (read.bytes.empty()) return "it is empty";
  return reader(read.bytes);
}

// Moves a damaged file out of the way, bytes untouched; false when it could not be moved.
bool KeepAside(const std::string& path, std::string_view typeName, const std::string& problem) {
  std::optional<std::string> aside = Files::MoveAside(path, "damaged");
  Debug::LogError(
      kTag + ("'" + path + "' can't be read as " + std::string(typeName) + " (" + problem + "); ") +
      (aside ? "kept aside as '" + *aside + "'." : "it could not be moved aside."));
  return aside.has_value();
}

void LogUnreadable(const std::string& path, std::string_view typeName, const FileRead& read) {
  Debug::LogError(kTag + ("'" + path + "' can't be read (" + read.problem +
                          "); it is left as it is and not saved over, and " +
                          std::string(typeName) + " starts as for a new player."));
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
  // Left behind, the last good copy would stand in for the deleted record the next time a save
  // of it is found damaged.
  if (Files::Exists(GetBackupPath(fileName))) Files::Delete(GetBackupPath(fileName));
}

void BinarySerializer::DeleteAllDataFiles() {
  if (Files::Exists(GetDirectoryPath())) Files::DeleteFolder(GetDirectoryPath());
}

void BinarySerializer::LogNotSaveable(const std::string& typeName) {
  Debug::LogError(kTag + typeName + " is not a saveable record type; nothing was read or written.");
}

std::optional<engine::FileWrite> BinarySerializer::PrepareRecord(
    const std::string& fileName, std::string_view typeName,
    nrbf::Result<std::vector<std::uint8_t>> bytes, const Reader& check) {
  const std::string path = GetFilePath(fileName);
  auto notSaved = [&](const std::string& why) -> std::optional<engine::FileWrite> {
    Debug::LogError(kTag + ("'" + path + "' is not saved: " + why + "."));
    ClearTemporaries(fileName);
    return std::nullopt;
  };
  if (!bytes) {
    return notSaved(std::string(typeName) + " can't be written as a stream the game reads back (" +
                    bytes.GetError().message + ")");
  }
  // Before anything is made, moved or kept there: the folder may be another game's by now.
  if (!engine::Application::HoldsPersistentDataPath()) {
    return notSaved("its data folder was moved or replaced while the game ran");
  }
  if (!Files::CreateFolders(GetDirectoryPath())) return notSaved("its folder can't be created");
  FileRead old = Files::ReadRegular(path, kMaxFileBytes);
  if (Unreadable(old)) {
    return notSaved("the file there can't be read (" + old.problem +
                    "), so it is left as it is, not saved over");
  }
  if (old.outcome != ReadOutcome::Missing) {
    if (std::optional<std::string> problem = Damage(old, check)) {
      if (!KeepAside(path, typeName, *problem)) {
        return notSaved("the damaged file there could not be moved aside, so it is kept as it is");
      }
    } else if (!Files::KeepCopy(path, GetBackupPath(fileName))) {
      Debug::LogWarning(kTag + ("the last good copy of '" + path +
                                "' could not be kept; the save goes on without it."));
    }
  }
  return engine::FileWrite{path, std::move(bytes).Value()};
}

bool BinarySerializer::WriteNow(const std::string& fileName,
                                std::optional<engine::FileWrite> write) {
  if (!write) return false;
  // Through the journal's writer, so that a change spanning files that failed is retried whole.
  if (engine::FileCommit::WriteTogether(std::span(&*write, 1))) return true;
  Debug::LogError(kTag + ("'" + write->path + "' is not saved: writing it failed."));
  ClearTemporaries(fileName);
  return false;
}

void BinarySerializer::WriteInCommit(const std::string& fileName,
                                     std::optional<engine::FileWrite> write,
                                     engine::FileCommit::Done saved) {
  if (!write) {
    // Whatever else the change writes must not land without this record.
    engine::FileCommit::Abandon();
    return saved(false);
  }
  std::string path = write->path;
  engine::FileCommit::Write(
      path, std::move(write->bytes), [fileName, path, saved = std::move(saved)](bool written) {
        if (!written) {
          Debug::LogError(kTag + ("'" + path + "' is not saved: writing it failed."));
          ClearTemporaries(fileName);
        }
        saved(written);
      });
}

// A save that failed may leave a name it made on the way (the last good copy's link): this
// process owns the data folder, so whatever temporary file stands there now is its own.
void BinarySerializer::ClearTemporaries(const std::string& fileName) {
  // A folder moved or replaced under the game is no longer its own, nor are the names in it.
  if (!engine::Application::HoldsPersistentDataPath()) return;
  Files::RemoveLeftoverTemporaries(GetFilePath(fileName));
  Files::RemoveLeftoverTemporaries(GetBackupPath(fileName));
}

bool BinarySerializer::ReadRecord(const std::string& fileName, std::string_view typeName,
                                  const Reader& take) {
  const std::string path = GetFilePath(fileName);
  const std::string backup = GetBackupPath(fileName);
  // A change that spans files is finished first: it may still have this file's new bytes in a
  // temporary file, which the clearing below would take for a killed writer's.
  engine::FileCommit::RollForward();
  // This process owns the data folder, so a temporary file there is a killed writer's.
  ClearTemporaries(fileName);

  FileRead read = Files::ReadRegular(path, kMaxFileBytes);
  // A deleted record stays deleted: the last good copy only stands in for a damaged one.
  if (read.outcome == ReadOutcome::Missing) return false;
  if (Unreadable(read)) {
    LogUnreadable(path, typeName, read);
    return false;
  }
  std::optional<std::string> problem = Damage(read, take);
  if (!problem) return true;
  KeepAside(path, typeName, *problem);

  FileRead copy = Files::ReadRegular(backup, kMaxFileBytes);
  if (Unreadable(copy)) {
    LogUnreadable(backup, typeName, copy);
    return false;
  }
  std::optional<std::string> copyProblem;
  if (copy.outcome != ReadOutcome::Missing) copyProblem = Damage(copy, take);
  if (copyProblem) KeepAside(backup, typeName, *copyProblem);
  if (copy.outcome == ReadOutcome::Missing || copyProblem) {
    Debug::LogError(kTag + ("no good copy of '" + path + "' is left; " + std::string(typeName) +
                            " starts as for a new player."));
    return false;
  }
  Debug::LogWarning(kTag + ("'" + path + "' recovered from its last good copy '" + backup + "'."));
  return true;
}

}  // namespace game
