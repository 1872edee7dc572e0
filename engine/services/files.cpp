#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/engine/log.h"

namespace engine {
namespace {

void LogFailure(std::string_view action, const std::string& path, std::string_view step,
                int error) {
  std::string line = "[Files] Couldn't " + std::string(action) + " '" + path + "'";
  if (!step.empty()) line += " (" + std::string(step) + ")";
  line += ": " + std::string(std::strerror(error)) + ".";
  Debug::LogError(line);
}

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A rename or a new entry is only kept across a power cut once its folder is flushed too.
// Returns 0 or the error.
int FlushFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot flush a folder at all; there is nothing more to do on them.
  if (error == EINVAL || error == ENOTSUP) error = 0;
  return error;
}

// Writes all of bytes, through short writes and interruptions. Returns 0 or the error.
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

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

}  // namespace

bool Files::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAll(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    LogFailure("read", path, "", errno);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  std::uint8_t chunk[16 * 1024];
  while (true) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      LogFailure("read", path, "", error);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  return bytes;
}

std::string Files::TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

bool Files::WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string temporary = TemporaryPathFor(path);
  auto fail = [&](std::string_view step, int error) {
    ::unlink(temporary.c_str());
    LogFailure("write", path, step, error);
    return false;
  };
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("creating the temporary file", errno);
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

bool Files::Delete(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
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

std::optional<std::string> Files::MoveAside(const std::string& path, std::string_view label) {
  const std::string base = path + "." + std::string(label) + "-" + UtcStamp();
  std::string target = base;
  for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    LogFailure("move aside", path, "renaming it to '" + target + "'", errno);
    return std::nullopt;
  }
  if (int error = FlushFolder(FolderOf(path)); error != 0) {
    LogFailure("move aside", path, "flushing its folder", error);
  }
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
