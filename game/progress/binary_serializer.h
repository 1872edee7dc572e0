#pragma once
// Save files: each saved record is one MS-NRBF stream in its own file under
// <persistent data folder>/GameData.
//
// A save never leaves a torn file: the new stream is written beside the old file, flushed to the
// disk and renamed over it (platform/files.h). Before a readable record is replaced, it is kept
// as "<file>.bak", the last good copy, by giving the old file that second name (no bytes are
// written for it). A save may also go with other files as one engine::FileCommit, so that a change
// spanning records lands whole; a load first finishes a commit a killed game left. What a load
// finds:
// - no file: a new player, without a word; a last good copy left from a deleted file is not
//   brought back;
// - a file that cannot be read at all (no permission, an I/O error, a folder or a link standing
//   there): it is left as it is and logged, the record starts as for a new player, and saves of
//   the record fail while it is there, so it is never saved over;
// - bytes that are not the expected record (damaged, truncated, empty, too large, another
//   record): damage. The file is moved aside as "<file>.damaged-<UTC time>" (the newest few such
//   copies are kept), the problem is logged as an error naming the file, and the record is
//   recovered from the last good copy when there is one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/nrbf/decode_limits.h"
#include "game/progress/save_record.h"
#include "platform/engine/ref.h"
#include "platform/file_commit.h"

namespace game {

class BinarySerializer {
 public:
  static constexpr std::string_view folderName = "GameData";
  // The largest save file read: the stream reader's own limit, so that whatever the writer writes
  // is read, and a larger file is damage.
  static constexpr std::size_t kMaxFileBytes = nrbf::DecodeLimits{}.maxInputBytes;

  // Writes data whole to the save file, creating the folder if needed. True when the new record
  // is on the disk. On false the reason is logged, and the file holds the old record (or, when
  // only the last flush of the folder failed, the new one, not yet sure to outlive a power cut).
  // Writes at once, even while an engine::FileCommit is open.
  template <class T>
  static bool Save(const T& data, const std::string& fileName);
  // The same through engine::FileCommit::Write: with the open commit's other files when there is
  // one, else at once. saved hears whether the record is on the disk, then.
  template <class T>
  static void Save(const T& data, const std::string& fileName, engine::FileCommit::Done saved);

  // The record in the save file; else, when the file is damaged, the one recovered from its last
  // good copy; else a new-player record. Creates nothing.
  template <class T>
  static T Load(const std::string& fileName);

  static bool HasSaved(const std::string& fileName);
  // Deletes the save file and its last good copy; files kept aside stay.
  static void DeleteDataFile(const std::string& fileName);
  // Deletes the save folder with everything in it.
  static void DeleteAllDataFiles();

  static std::string GetDirectoryPath();
  static std::string GetDataPath();  // the folder path followed by "/"
  static std::string GetFilePath(const std::string& fileName);
  static std::string GetBackupPath(const std::string& fileName);

 private:
  // Reads a stream as the record; returns what is wrong with it, or nothing when it was taken.
  using Reader = std::function<std::optional<std::string>(std::span<const std::uint8_t>)>;

  // The write that saves the record, after the checks a save makes first (the folder made, the
  // file there readable, a damaged one moved aside, the last good copy kept); nothing, logged,
  // when the record is not to be written.
  static std::optional<engine::FileWrite> PrepareRecord(
      const std::string& fileName, std::string_view typeName,
      nrbf::Result<std::vector<std::uint8_t>> bytes, const Reader& check);
  static bool WriteNow(const std::string& fileName, std::optional<engine::FileWrite> write);
  static void WriteInCommit(const std::string& fileName, std::optional<engine::FileWrite> write,
                            engine::FileCommit::Done saved);
  static void ClearTemporaries(const std::string& fileName);
  static bool ReadRecord(const std::string& fileName, std::string_view typeName,
                         const Reader& take);
  static void LogNotSaveable(const std::string& typeName);

  template <class T>
  static Reader ReaderInto(std::optional<T>& into) {
    return [&into](std::span<const std::uint8_t> bytes) -> std::optional<std::string> {
      nrbf::Result<T> read = SaveRecord<T>::Decode(bytes);
      // The codec's message already says where in the stream it went wrong.
      if (!read) return read.GetError().message;
      into = std::move(read).Value();
      return std::nullopt;
    };
  }
};

template <class T>
bool BinarySerializer::Save(const T& data, const std::string& fileName) {
  if constexpr (!Saveable<T>) {
    LogNotSaveable(engine::TypeName(typeid(T)));
    return false;
  } else {
    std::optional<T> scratch;
    return WriteNow(fileName, PrepareRecord(fileName, SaveRecord<T>::kTypeName,
                                            SaveRecord<T>::Encode(data), ReaderInto(scratch)));
  }
}

template <class T>
void BinarySerializer::Save(const T& data, const std::string& fileName,
                            engine::FileCommit::Done saved) {
  if constexpr (!Saveable<T>) {
    LogNotSaveable(engine::TypeName(typeid(T)));
    saved(false);
  } else {
    std::optional<T> scratch;
    WriteInCommit(fileName,
                  PrepareRecord(fileName, SaveRecord<T>::kTypeName, SaveRecord<T>::Encode(data),
                                ReaderInto(scratch)),
                  std::move(saved));
  }
}

template <class T>
T BinarySerializer::Load(const std::string& fileName) {
  if constexpr (!Saveable<T>) {
    LogNotSaveable(engine::TypeName(typeid(T)));
    return T{};
  } else {
    std::optional<T> read;
    ReadRecord(fileName, SaveRecord<T>::kTypeName, ReaderInto(read));
    return read ? std::move(*read) : T{};
  }
}

}  // namespace game
