#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "engine/services/durable_writes.h"
#include "engine/services/file_steps.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

using filesteps::kTemporaryMark;

std::string NameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// What stands at a path that is not a regular file, as a log line says it.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string NotRegularProblem(mode_t mode) {
  if (S_ISLNK(mode)) return "it is a symbolic link, which is never followed";
  return "it is " + KindOf(mode) + ", not a file";
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// A name no other writer picks: the process id keeps two processes apart, the random part two
// writes of one process (and makes the name hard to guess in advance).
std::string TemporaryNameFor(const std::string& path) {
  static std::mt19937_64 random{std::random_device{}()};
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%016llx",
                static_cast<unsigned long long>(random() ^ static_cast<std::uint64_t>(::getpid())));
  return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + suffix;
}

}  // namespace

namespace filesteps {

void LogFailure(std::string_view action, const std::string& path, std::string_view step,
                std::string_view reason) {
  std::string line = "[Files] Couldn't " + std::string(action) + " '" + path + "'";
  if (!step.empty()) line += " (" + std::string(step) + ")";
  line += ": " + std::string(reason) + ".";
  Debug::LogError(line);
}

void LogFailure(std::string_view action, const std::string& path, std::string_view step,
                int error) {
  LogFailure(action, path, step, std::strerror(error));
}

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

int FlushFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot flush a folder at all; there is nothing more to do on them.
  if (error == EINVAL || error == ENOTSUP) error = 0;
  if (error == 0) NotifyDurableWrite();
  return error;
}

int WriteFully(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

std::pair<int, std::string> CreateTemporary(const std::string& path) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = TemporaryNameFor(path);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return {fd, name};
  }
  errno = EEXIST;
  return {-1, ""};
}

std::string WhyNotReplaceable(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  return NotRegularProblem(info.st_mode) + "; it is left as it is";
}

}  // namespace filesteps

namespace {

using namespace filesteps;

// Renames from to to unless something is already called to (EEXIST). Returns 0 or the error.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A C library or a file system that cannot refuse by itself: look first.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The stamp and the "-N" of a name MoveAside made, for ordering them oldest first.
std::pair<std::string, long> AsideOrder(std::string_view rest) {
  std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return {std::string(rest), 1};
  return {std::string(rest.substr(0, dash)),
          std::strtol(std::string(rest.substr(dash + 1)).c_str(), nullptr, 10)};
}

// 1 when nothing is named base or "base-N", else one past the highest N (base itself being 1).
long NextAsideNumber(const std::string& base) {
  const std::string name = NameOf(base);
  long highest = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(base), error)) {
    std::string found = entry.path().filename().string();
    if (!found.starts_with(name)) continue;
    std::string_view rest = std::string_view(found).substr(name.size());
    if (rest.empty()) {
      highest = std::max(highest, 1L);
    } else if (rest.front() == '-') {
      highest = std::max(highest, std::strtol(std::string(rest.substr(1)).c_str(), nullptr, 10));
    }
  }
  return highest + 1;
}

// Deletes the oldest of path's files moved aside under label until keepAtMost are left.
void PruneAside(const std::string& path, std::string_view label, std::size_t keepAtMost) {
  const std::string prefix = NameOf(path) + "." + std::string(label) + "-";
  std::vector<std::pair<std::pair<std::string, long>, std::string>> aside;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) {
      aside.push_back({AsideOrder(std::string_view(name).substr(prefix.size())), name});
    }
  }
  if (aside.size() <= keepAtMost) return;
  std::sort(aside.begin(), aside.end());
  for (std::size_t i = 0; i + keepAtMost < aside.size(); ++i) {
    const std::string old = FolderOf(path) + "/" + aside[i].second;
    if (::unlink(old.c_str()) == 0) {
      Debug::LogWarning("[Files] Deleted '" + old + "': only the " + std::to_string(keepAtMost) +
                        " newest files set aside from '" + path + "' are kept.");
    }
  }
}

}  // namespace

bool Files::Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

FileRead Files::ReadRegular(const std::string& path, std::size_t maxBytes) {
  maxBytes = std::min(maxBytes, SIZE_MAX - 1);  // room for the byte that shows a file too large
  FileRead result;
  auto fail = [&](ReadOutcome outcome, std::string problem) {
    result.outcome = outcome;
    result.problem = std::move(problem);
    result.bytes.clear();
    return std::move(result);
  };
  // Looked at before opening: opening a FIFO can wait for a writer, and opening a device can do
  // things of its own.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    int error = errno;
    return fail(error == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed, std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) return fail(ReadOutcome::NotRegular, NotRegularProblem(info.st_mode));
  // Something else may stand there by now: no following, no waiting, and a second look.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    if (error == ELOOP) return fail(ReadOutcome::NotRegular, NotRegularProblem(S_IFLNK));
    return fail(error == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed, std::strerror(error));
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(ReadOutcome::NotRegular, NotRegularProblem(info.st_mode));
  }
  // The reported size only sizes the first allocation, never beyond the limit.
  if (info.st_size > 0) {
    result.bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
  }
  std::uint8_t chunk[64 * 1024];
  while (true) {
    // One byte past the limit is enough to know the file is too large.
    std::size_t room = maxBytes + 1 - result.bytes.size();
    ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, room));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      return fail(ReadOutcome::Failed, std::strerror(error));
    }
    if (got == 0) break;
    result.bytes.insert(result.bytes.end(), chunk, chunk + got);
    if (result.bytes.size() > maxBytes) {
      ::close(fd);
      return fail(ReadOutcome::TooLarge,
                  "it is larger than the " + std::to_string(maxBytes) + " bytes allowed");
    }
  }
  ::close(fd);
  result.outcome = ReadOutcome::Read;
  return result;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAll(const std::string& path,
                                                        std::size_t maxBytes) {
  FileRead read = ReadRegular(path, maxBytes);
  if (!read.ok()) {
    LogFailure("read", path, "", read.problem);
    return std::nullopt;
  }
  return std::move(read.bytes);
}

bool Files::WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (std::string why = WhyNotReplaceable(path); !why.empty()) {
    LogFailure("write", path, "", why);
    return false;
  }
  // Named, not bound: a lambda below captures it, which older compilers refuse for a binding.
  auto [fd, created] = CreateTemporary(path);
  const std::string temporary = std::move(created);
  if (fd < 0) {
    // Nothing was created, so there is nothing to remove: whatever stands there is not ours.
    LogFailure("write", path, "creating the temporary file", errno);
    return false;
  }
  auto fail = [&](std::string_view step, int error) {
    ::unlink(temporary.c_str());
    LogFailure("write", path, step, error);
    return false;
  };
  if (int error = WriteFully(fd, bytes); error != 0) {
    ::close(fd);
    return fail("writing the temporary file", error);
  }
  // Flushed before the rename: otherwise a power cut could keep the rename but not the bytes.
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return fail("flushing the temporary file", error);
  }
  if (::close(fd) != 0) return fail("closing the temporary file", errno);
  // Looked at again: a folder or a link may have been put there while the bytes were written.
  if (std::string why = WhyNotReplaceable(path); !why.empty()) {
    ::unlink(temporary.c_str());
    LogFailure("write", path, "", why);
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    return fail("renaming the temporary file over it", errno);
  }
  if (int error = FlushFolder(FolderOf(path)); error != 0) {
    LogFailure("write", path, "flushing its folder", error);
    return false;
  }
  return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view text) {
  return WriteAtomic(path,
                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::KeepCopy(const std::string& path, const std::string& copyPath) {
  if (std::string why = WhyNotReplaceable(copyPath); !why.empty()) {
    LogFailure("keep a copy of", path, "as '" + copyPath + "'", why);
    return false;
  }
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    LogFailure("keep a copy of", path, "", errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    LogFailure("keep a copy of", path, "", NotRegularProblem(info.st_mode));
    return false;
  }
  // The link gets a fresh name first and is then renamed over the copy, so the copy's name
  // always holds a whole file: the old copy or the new one.
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string linkName = TemporaryNameFor(copyPath);
    if (::link(path.c_str(), linkName.c_str()) == 0) {
      if (::rename(linkName.c_str(), copyPath.c_str()) == 0) return true;
      int error = errno;
      ::unlink(linkName.c_str());
      LogFailure("keep a copy of", path, "renaming its link to '" + copyPath + "'", error);
      return false;
    }
    if (errno == EEXIST) continue;
    // File systems without hard links (FAT, some network shares) get a copy of the bytes.
    if (errno == EPERM || errno == ENOTSUP || errno == EMLINK || errno == EXDEV) break;
    LogFailure("keep a copy of", path, "linking it as '" + copyPath + "'", errno);
    return false;
  }
  std::optional<std::vector<std::uint8_t>> bytes = ReadAll(path);
  return bytes && WriteAtomic(copyPath, *bytes);
}

void Files::RemoveLeftoverTemporaries(const std::string& path) {
  const std::string prefix = NameOf(path) + std::string(kTemporaryMark);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
    if (entry.path().filename().string().starts_with(prefix) && entry.is_regular_file(error) &&
        !entry.is_symlink(error)) {
      ::unlink(entry.path().c_str());
    }
  }
}

bool Files::Delete(const std::string& path) {
  if (::unlink(path.c_str()) == 0) {
    NotifyDurableWrite();
    return true;
  }
  if (errno == ENOENT) return true;
  LogFailure("delete", path, "", errno);
  return false;
}

bool Files::DeleteFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  if (error) {
    LogFailure("delete the folder", path, "", error.value());
    return false;
  }
  return true;
}

bool Files::CreateFolders(const std::string& path) {
  std::filesystem::path target = std::filesystem::absolute(path).lexically_normal();
  std::filesystem::path built;
  for (const auto& part : target) {
    built /= part;
    if (part == "/" || part.empty()) continue;
    if (::mkdir(built.c_str(), 0755) == 0) {
      // The new folder's name lives in its parent: flush that, or a crash may forget the folder.
      if (int error = FlushFolder(built.parent_path().string()); error != 0) {
        LogFailure("create the folder", built.string(), "flushing its parent", error);
        return false;
      }
      continue;
    }
    int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(built.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    LogFailure("create the folder", built.string(), "", error == EEXIST ? ENOTDIR : error);
    return false;
  }
  return true;
}

std::optional<std::string> Files::MoveAside(const std::string& path, std::string_view label,
                                            std::size_t keepAtMost) {
  const std::string base = path + "." + std::string(label) + "-" + UtcStamp();
  // Numbered past every name of this second still there, so a name freed by pruning is never
  // taken again: the numbers keep telling the newest.
  long n = NextAsideNumber(base);
  std::string target;
  int error = EEXIST;
  for (int attempt = 0; attempt < 1000 && error == EEXIST; ++attempt, ++n) {
    target = n == 1 ? base : base + "-" + std::to_string(n);
    error = RenameWithoutReplacing(path, target);
  }
  if (error != 0) {
    LogFailure("move aside", path, "renaming it to '" + target + "'", error);
    return std::nullopt;
  }
  if (error = FlushFolder(FolderOf(path)); error != 0) {
    LogFailure("move aside", path, "flushing its folder", error);
  }
  PruneAside(path, label, keepAtMost);
  return target;
}

std::string Files::MakeTemporaryFolder(std::string_view prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    Debug::LogError("Can't make a temporary folder '" + pattern + "': " + std::strerror(errno));
    return {};
  }
  return pattern;
}

}  // namespace engine
