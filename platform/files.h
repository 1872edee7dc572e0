#pragma once
// The application's persistent data folder, and file access that survives a crash or a power cut
// at any moment: what the game must remember between runs goes through here.
//
// Files met here are treated as possibly hostile: only regular files are read, and never more
// than the caller's limit; the last part of a path is never followed as a symbolic link, and a
// FIFO or a device is refused without being opened for reading.
//
// Every failure is reported as one error line in the debug log naming the path and the reason,
// and as the result of the call; nothing is thrown.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  // The per-user folder for saves and stored preferences, in this order:
  //   the folder set with SetPersistentDataPath (the command line's --data-dir),
  //   the environment variable PAWPATH_DATA_DIR,
  //   $XDG_DATA_HOME/Pawpath (when XDG_DATA_HOME is an absolute path),
  //   ~/.local/share/Pawpath.
  // The folder is not created here; the first write creates it.
  static std::string persistentDataPath();
  // Moves the data folder for the rest of the run (made absolute); an empty path goes back to
  // the default.
  static void SetPersistentDataPath(const std::string& path);

  // Makes this process the one owner of the data folder (created if missing) until it exits, so
  // that two games never interleave their saves: an advisory lock on "<folder>/pawpath.lock",
  // which holds the owner's process id. False, with an error line naming the folder (and the
  // owner when it is known), when another process owns it or the lock cannot be taken. Taking
  // the folder it already owns again is true; taking another one lets go of the first.
  static bool LockPersistentDataPath();
  // Whether the data folder's path still names the folder this process locked; true when it
  // locked none there. A folder renamed, or deleted and made again, while the game runs leaves
  // the path to whatever stands there now, maybe a second game's folder: every save asks first,
  // and is refused when false, with an error line saying so (what the run changed stays in
  // memory).
  static bool HoldsPersistentDataPath();
  // Asks for the game to end: the window closes after this frame and the game ends as it does
  // when the player closes the window, saving what is still to be saved.
  static void Quit();
};

// What became of a bounded read.
enum class ReadOutcome {
  Read,        // the bytes are the whole file
  Missing,     // nothing of that name
  NotRegular,  // a folder, a symbolic link, a FIFO, a device or a socket: never read
  TooLarge,    // more bytes than the limit
  Failed,      // the file is there but could not be read (permissions, an I/O error)
};

struct FileRead {
  ReadOutcome outcome = ReadOutcome::Failed;
  std::vector<std::uint8_t> bytes;  // the whole file when Read, else empty
  std::string problem;              // why not, ready for a log line; empty when Read

  bool ok() const { return outcome == ReadOutcome::Read; }
};

class Files {
 public:
  // Whether anything stands at the path (a symbolic link counts, whatever it points to).
  static bool Exists(const std::string& path);

  // A regular file of at most maxBytes bytes. Counts the bytes as it reads them rather than
  // trusting the size the file system reports, so a huge sparse file costs at most maxBytes + 1
  // bytes of reading; logs nothing.
  static FileRead ReadRegular(const std::string& path, std::size_t maxBytes);

  // The same, with any failure logged; a missing file included.
  static constexpr std::size_t kDefaultMaxReadBytes = std::size_t{64} << 20;
  static std::optional<std::vector<std::uint8_t>> ReadAll(
      const std::string& path, std::size_t maxBytes = kDefaultMaxReadBytes);

  // Replaces the file with exactly these bytes so that, whatever happens meanwhile, the path
  // afterwards holds either the old content or the new, never a mix: the bytes go to a new
  // temporary file beside it ("<path>.tmp-…", created exclusively under a name of its own, so
  // two writers never share one and nothing planted there is followed), which is flushed to the
  // disk and renamed over the old file; then the folder is flushed so the rename itself is kept.
  // Only a regular file is replaced: anything else standing at the path is left as it is and the
  // write fails. A failure before the rename leaves the old file untouched and removes the
  // temporary file; a failure to flush the folder after it leaves the new content in place, not
  // yet sure to outlive a power cut. The folder must exist.
  static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
  static bool WriteAtomic(const std::string& path, std::string_view text);

  // Makes copyPath a second name of the regular file at path (a hard link: no byte is written),
  // replacing whatever file had that name in one step; where the file system has no hard links,
  // the bytes are copied with WriteAtomic. The new name is not flushed here: the next flush of
  // the folder (WriteAtomic's, for one) keeps it.
  static bool KeepCopy(const std::string& path, const std::string& copyPath);

  // Removes what writers killed halfway left behind: the temporary files of path. Only for the
  // data folder's owner (Application::LockPersistentDataPath), since another writer's
  // temporary file would go too.
  static void RemoveLeftoverTemporaries(const std::string& path);

  // Removes the file; true when it is gone afterwards (already missing included).
  static bool Delete(const std::string& path);
  // Removes the folder with everything in it; true when it is gone afterwards.
  static bool DeleteFolder(const std::string& path);
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateFolders(const std::string& path);

  // Renames the file to "<path>.<label>-<UTC time>" (with "-2", "-3", … when that name is taken)
  // in the same folder, bytes untouched, and flushes the folder. Returns the new path. Of the
  // files moved aside from path under label, only the keepAtMost newest stay: older ones are
  // deleted, each with a warning, so that repeated trouble cannot fill the disk.
  static constexpr std::size_t kKeptAside = 5;
  static std::optional<std::string> MoveAside(const std::string& path, std::string_view label,
                                              std::size_t keepAtMost = kKeptAside);
  // Makes a new, empty folder "<prefix>-XXXXXX" under $TMPDIR (or /tmp) and returns its path;
  // empty, with a log line, when it cannot.
  static std::string MakeTemporaryFolder(std::string_view prefix);
};

}  // namespace engine
