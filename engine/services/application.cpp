/*
 * Picks the folder the game keeps its data in, claims it for one process at a time, and passes on
 * the request to quit. The path is worked out anew on each call: the override first, then the
 * environment, then the home folder. The claim is an advisory lock on a file inside the folder,
 * held by an open descriptor in static state. Changing the override neither releases nor moves
 * that lock, so the new folder is claimed only by another call to LockPersistentDataPath.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/services/data_folder_moves.h"
#include "platform/engine/log.h"
#include "platform/engine/runtime.h"
#include "platform/files.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "Pawpath";
constexpr const char* kLockFile = "pawpath.lock";

// The lock this process holds on a data folder: open for the rest of the run, since closing the
// file is what lets go of the lock.
struct FolderLock {
  int fd = -1;
  std::string folder;
};

FolderLock& HeldLock() {
  static FolderLock lock;
  return lock;
}

std::string& Override() {
  static std::string path;
  return path;
}

// Goes up by one with each SetPersistentDataPath call, even one that sets the same path again.
std::uint64_t& Moves() {
  static std::uint64_t moves = 0;
  return moves;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  if (std::string home = EnvironmentValue("HOME"); !home.empty()) return home;
  // A service started without HOME still has a home in the password database.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

// The loop stops at one character, so "/data//" becomes "/data" while "/" stays the root.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::uint64_t DataFolderMoves() { return Moves(); }

std::string Application::persistentDataPath() {
  if (!Override().empty()) return Override();
  if (std::string dir = EnvironmentValue("PAWPATH_DATA_DIR"); !dir.empty()) {
    return WithoutTrailingSlashes(std::filesystem::absolute(dir).string());
  }
  // The XDG rule: a relative XDG_DATA_HOME is invalid and is ignored.
  if (std::string xdg = EnvironmentValue("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return WithoutTrailingSlashes(xdg) + "/" + kAppFolder;
  }
  std::string home = HomeFolder();
  if (home.empty()) {
    static bool warned = false;
    if (!std::exchange(warned, true)) {
      Debug::LogWarning("[Application] No home folder; the game keeps its data in ./" +
                        std::string(kAppFolder) + ".");
    }
    return std::filesystem::absolute(kAppFolder).string();
  }
  return WithoutTrailingSlashes(home) + "/.local/share/" + kAppFolder;
}

bool Application::LockPersistentDataPath() {
  const std::string folder = persistentDataPath();
  FolderLock& held = HeldLock();
  // A second open of the same file would ask for a lock of its own and clash with the one held
  // here, so a repeated call stops early.
  if (held.fd >= 0 && held.folder == folder) return true;
  auto refuse = [&](const std::string& why) {
    Debug::LogError("[Application] Can't take the data folder '" + folder + "': " + why + ".");
    return false;
  };
  if (!Files::CreateFolders(folder)) return refuse("it can't be created");
  const std::string path = folder + "/" + kLockFile;
  // O_CLOEXEC keeps a launched program from inheriting the descriptor, which could hold the lock
  // after this process is gone.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return refuse(std::string("its lock file can't be opened (") + std::strerror(errno) + ")");
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
      return refuse(std::string("its lock file can't be locked (") + std::strerror(error) + ")");
    }
    std::string owner;
    if (FileRead read = Files::ReadRegular(path, 32); read.ok()) {
      owner.assign(read.bytes.begin(), read.bytes.end());
      while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
    }
    bool knownOwner = !owner.empty() && owner.find_first_not_of("0123456789") == std::string::npos;
    return refuse("another Pawpath process" + (knownOwner ? " (" + owner + ")" : std::string()) +
                  " is using it, and one game at a time may use a data folder");
  }
  // The owner's process id, for the message a second game shows.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first, or "678" written over "12345" would leave a stray tail. A failure only warns,
  // since the lock and not the text is the claim.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    Debug::LogWarning("[Application] Couldn't write the owner into '" + path + "'.");
  }
  // The old folder is let go only once the new one is locked, so a refused move leaves the earlier
  // claim in place.
  if (held.fd >= 0) ::close(held.fd);
  held = {fd, folder};
  return true;
}

void Application::SetPersistentDataPath(const std::string& path) {
  Override() = path.empty() ? "" : WithoutTrailingSlashes(std::filesystem::absolute(path).string());
  ++Moves();
}

void Application::Quit() {
  // Without a current engine the call does nothing.
  if (Engine* engine = Engine::TryCurrent()) engine->RequestQuit();
}

}  // namespace engine
