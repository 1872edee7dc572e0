#pragma once
// The application's persistent data folder, and file access that survives a crash or a power cut
// at any moment: what the game must remember between runs goes through here.
//
// Every failure is reported as one error line in the debug log naming the path and the reason,
// and as the result of the call; nothing is thrown.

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
  // Asks for the game to end: the window closes after this frame. Nothing is lost by it, since
  // every change is saved when it is made.
  static void Quit();
};

class Files {
 public:
  static bool Exists(const std::string& path);

  // The whole file, or nothing when it cannot be read (a missing file included).
  static std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path);

  // Replaces the file with exactly these bytes so that, whatever happens meanwhile, the path
  // afterwards holds either the old content or the new, never a mix: the bytes go to a temporary
  // file beside it, which is flushed to the disk, renamed over the old file, and then the folder
  // is flushed so the rename itself is kept. A failure before the rename leaves the old file
  // untouched and removes the temporary file; a failure to flush the folder after it leaves the
  // new content in place, not yet sure to outlive a power cut. The folder must exist.
  static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
  static bool WriteAtomic(const std::string& path, std::string_view text);

  // The temporary file WriteAtomic writes beside path.
  static std::string TemporaryPathFor(const std::string& path);

  // Removes the file; true when it is gone afterwards (already missing included).
  static bool Delete(const std::string& path);
  // Removes the folder with everything in it; true when it is gone afterwards.
  static bool DeleteFolder(const std::string& path);
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateFolders(const std::string& path);

  // Renames the file to "<path>.<label>-<UTC time>" (with "-2", "-3", … when that name is taken)
  // in the same folder, bytes untouched, and flushes the folder. Returns the new path.
  static std::optional<std::string> MoveAside(const std::string& path, std::string_view label);
  // Makes a new, empty folder "<prefix>-XXXXXX" under $TMPDIR (or /tmp) and returns its path;
  // empty, with a log line, when it cannot.
  static std::string MakeTemporaryFolder(std::string_view prefix);
};

}  // namespace engine
