#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/services/data_folder_moves.h"
#include "engine/services/service_states.h"
#include "platform/engine/log.h"
#include "platform/engine/runtime.h"
#include "platform/files.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "Pawpath";
constexpr const char* kLockFile = "pawpath.lock";

// The locks this process holds on a data folder: open for the rest of the run, since closing a
// descriptor is what lets go of its lock. The folder itself is locked, so that deleting or
// replacing the lock file cannot let a second game in; the lock file is locked too, as games
// before this one locked only it.
struct FolderLock {
  int folderFd = -1;
  int fileFd = -1;
  std::string folder;
  bool toldMoved = false;  // the path named another folder at the last look, and a line said so

  void Release() {
    if (fileFd >= 0) ::close(fileFd);
    if (folderFd >= 0) ::close(folderFd);
    *this = {};
  }
};

FolderLock& HeldLock() {
  static FolderLock lock;
  return lock;
}

DataFolderState& DataFolder() { return PlatformServices::Current().states().dataFolder; }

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

// The owner written in the lock file of a folder another game holds, or "" when unknown.
std::string OwnerOf(const std::string& lockPath) {
  std::string owner;
  if (FileRead read = Files::ReadRegular(lockPath, 32); read.ok()) {
    owner.assign(read.bytes.begin(), read.bytes.end());
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
  }
  bool known = !owner.empty() && owner.find_first_not_of("0123456789") == std::string::npos;
  return known ? owner : "";
}

// Opens the lock file as a regular file of this folder's own. Anything else under its name (a
// FIFO, a device, a second name of some other file) is removed and a fresh file made in its
// place, so the game never truncates or writes a file it was pointed at. -1 with errno set when
// neither can be done.
int OpenOwnLockFile(const std::string& path) {
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags | O_CREAT, 0644);
  if (fd < 0 && errno != ELOOP) return -1;  // ELOOP: a symbolic link, replaced below
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1) {
    return fd;
  }
  if (fd >= 0) ::close(fd);
  if (::unlink(path.c_str()) != 0) return -1;
  return ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
}

bool TryLock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace

std::uint64_t DataFolderMoves() { return DataFolder().moves; }

std::string Application::persistentDataPath() {
  DataFolderState* state = nullptr;
  if (PlatformServices* services = PlatformServices::TryCurrent()) {
    state = &services->states().dataFolder;
  }
  if (state && !state->override.empty()) return state->override;
  if (std::string dir = EnvironmentValue("PAWPATH_DATA_DIR"); !dir.empty()) {
    return WithoutTrailingSlashes(std::filesystem::absolute(dir).string());
  }
  // The XDG rule: a relative XDG_DATA_HOME is invalid and is ignored.
  if (std::string xdg = EnvironmentValue("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return WithoutTrailingSlashes(xdg) + "/" + kAppFolder;
  }
  std::string home = HomeFolder();
  if (home.empty()) {
    // Once a run; a tool without services is told each time it asks.
    if (!state || !std::exchange(state->warnedOfNoHome, true)) {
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
  if (held.folderFd >= 0 && held.folder == folder) return true;
  auto refuse = [&](const std::string& why) {
    Debug::LogError("[Application] Can't take the data folder '" + folder + "': " + why + ".");
    return false;
  };
  auto failed = [](const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
  };
  const std::string path = folder + "/" + kLockFile;
  auto taken = [&] {
    std::string owner = OwnerOf(path);
    return refuse("another Pawpath process" + (owner.empty() ? owner : " (" + owner + ")") +
                  " is using it, and one game at a time may use a data folder");
  };
  if (!Files::CreateFolders(folder)) return refuse("it can't be created");
  FolderLock lock{.folder = folder};
  lock.folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.folderFd < 0) return refuse(failed("it can't be opened", errno));
  if (!TryLock(lock.folderFd)) {
    int error = errno;
    lock.Release();
    return error == EWOULDBLOCK ? taken() : refuse(failed("it can't be locked", error));
  }
  lock.fileFd = OpenOwnLockFile(path);
  if (lock.fileFd < 0) {
    int error = errno;
    lock.Release();
    return refuse(failed("its lock file can't be opened", error));
  }
  if (!TryLock(lock.fileFd)) {
    int error = errno;
    lock.Release();
    return error == EWOULDBLOCK ? taken() : refuse(failed("its lock file can't be locked", error));
  }
  // The owner's process id, for the message a second game shows.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(lock.fileFd, 0) != 0 || ::pwrite(lock.fileFd, pid.data(), pid.size(), 0) < 0) {
    Debug::LogWarning("[Application] Couldn't write the owner into '" + path + "'.");
  }
  held.Release();
  held = lock;
  return true;
}

bool Application::HoldsPersistentDataPath() {
  FolderLock& held = HeldLock();
  const std::string folder = persistentDataPath();
  if (held.folderFd < 0 || held.folder != folder) return true;
  struct stat locked {};
  struct stat named {};
  if (::fstat(held.folderFd, &locked) == 0 && ::stat(folder.c_str(), &named) == 0 &&
      locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
    held.toldMoved = false;
    return true;
  }
  // Once, not at every save of a drag on a slider.
  if (std::exchange(held.toldMoved, true)) return false;
  Debug::LogError("[Application] '" + folder +
                  "' is no longer the data folder this game locked (it was moved or replaced "
                  "while the game ran); nothing is saved there, so as not to write into another "
                  "game's folder. What this run changed stays in memory only.");
  return false;
}

void Application::SetPersistentDataPath(const std::string& path) {
  DataFolderState& state = DataFolder();
  state.override =
      path.empty() ? "" : WithoutTrailingSlashes(std::filesystem::absolute(path).string());
  ++state.moves;
}

void Application::Quit() {
  // Without a current engine the call does nothing.
  if (Engine* engine = Engine::TryCurrent()) engine->RequestQuit();
}

}  // namespace engine
