#pragma once
// Changes that span several files of the data folder (a win's coins and its unlock, the gift's
// flag and its coins, an outfit and its price) land whole or not at all, even when the game is
// killed or the power fails halfway through.
//
// While a FileCommit is alive, the writes made through FileCommit::Write wait for it; when the
// outermost one ends they are written together, through a commit journal in the data folder:
//   1. each file's new bytes go to a temporary file beside it ("<file>.tmp-…", as for a single
//      write);
//   2. one intent record, "pawpath.commit", names every temporary file and the file it replaces
//      (relative to the data folder), with the size and a checksum of the new bytes, and ends
//      with a checksum of its own, so that an intent cut short is known for one. It lies beside
//      the files when they all share one folder directly in the data folder (GameData/), else in
//      the data folder;
//   3. the temporary files, the intent and then their folders are flushed to the disk: from here
//      on the commit is decided;
//   4. each temporary file is renamed over its file, and the folders are flushed again;
//   5. the intent is removed.
// At the next start (RollForward) an intent found whole is finished: the renames still to do are
// done. An intent cut short, or one whose files were never all written, is dropped with its
// temporary files, and every file keeps what it held before. At rest each file holds exactly the
// bytes its writer gave; the journal adds nothing to any of them.
//
// A commit that failed (a full disk, say) keeps its files together: until they are written as
// one, the next write of any of them, alone or in another commit, takes the others along with
// the bytes last given for them, so no retry lands one without the rest. Writes of other files
// go on as before. A commit that could not be begun at all (abandoned, or with something that is
// not a file at one of its paths) binds nothing.
//
// Nothing is written while the data folder's path names another folder than the one this game
// locked (Application::HoldsPersistentDataPath): every write then fails.
//
// A build that knows nothing of the journal never reads "pawpath.commit". It clears the
// temporary files at its start as leftovers of a killed write, so a commit it finds halfway stays
// halfway there, as every change did before the journal; the next start of a build that knows it
// finds the intent's temporary files gone and only removes the intent.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct FileWrite {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

class FileCommit {
 public:
  // Hears whether the bytes are on the disk.
  using Done = std::function<void(bool written)>;

  // A commit open until the end of the scope; one opened inside another is part of that one.
  FileCommit();
  ~FileCommit();
  FileCommit(const FileCommit&) = delete;
  FileCommit& operator=(const FileCommit&) = delete;

  // Replaces the file at path with bytes as Files::WriteAtomic does: at once when no commit is
  // open (with the files of a failed commit it was part of), else together with the commit's
  // other files when it ends; done hears how it went then.
  // A second write to the same path in one commit replaces the first, its done included.
  static void Write(const std::string& path, std::vector<std::uint8_t> bytes, Done done);

  // A write of the open commit could not even be made (a file there that cannot be replaced):
  // the commit then writes nothing, and every done of it hears false. Nothing without a commit.
  static void Abandon();

  // Writes the files whole or not at all, with those of any failed commit they share a file with;
  // true when all of them are on the disk. One file is a plain Files::WriteAtomic; several go
  // through the journal and must all lie in the data folder.
  static bool WriteTogether(std::span<const FileWrite> writes);

  // Finishes or drops a commit that a killed game left in the data folder. Whatever reads the
  // data folder's files calls it first, before it clears leftover temporary files; with nothing
  // to do it costs one listing of the data folder.
  static void RollForward();
};

}  // namespace engine
