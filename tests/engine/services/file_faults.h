#pragma once
// Files and folders that fail the way a disk can, for tests that must bite under root too (CI
// runs as root, and permissions do not bind root). As another user, permissions do the job. As
// root, the test process moves into a mount namespace of its own, which nothing outside it sees,
// and mounts over the path there: the folder again, read-only; or, over a file, the process's
// own memory file, whose first bytes fail to read with an I/O error as a bad disk sector does.
// Where the namespace cannot be had (a container without the right), ok() is false and why()
// says so, for GTEST_SKIP.

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace servicestest {

namespace detail {

// Empty when this process has a mount namespace of its own, else why not.
inline const std::string& PrivateMounts() {
  static const std::string why = [] {
#ifdef __EMSCRIPTEN__
    return std::string("WebAssembly has no mount namespaces");
#else
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    // Mounts made from here on stay in this namespace, and the host's do not come in.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("making mounts private: ") + std::strerror(errno);
    }
    return std::string();
#endif
  }();
  return why;
}

}  // namespace detail

class FileFault {
 public:
  FileFault(const FileFault&) = delete;
  FileFault& operator=(const FileFault&) = delete;
  ~FileFault() { Undo(); }

  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }

  // Puts the path back as it was; also done when the fault goes out of scope.
  void Undo() {
    if (!active_) return;
    active_ = false;
    if (mounted_) {
#ifndef __EMSCRIPTEN__
      ::umount2(path_.c_str(), MNT_DETACH);
#endif
    } else {
      ::chmod(path_.c_str(), mode_);
    }
  }

 protected:
  FileFault(std::string path, mode_t asUser, [[maybe_unused]] const char* mountSource,
            [[maybe_unused]] unsigned long remount)
      : path_(std::move(path)) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
      why_ = path_ + ": " + std::strerror(errno);
      return;
    }
    mode_ = info.st_mode & 07777;
    if (::geteuid() != 0) {
      if (::chmod(path_.c_str(), asUser) != 0) why_ = std::string("chmod: ") + std::strerror(errno);
      active_ = ok();
      return;
    }
    why_ = detail::PrivateMounts();
    if (!ok()) return;
#ifndef __EMSCRIPTEN__
    const char* source = mountSource ? mountSource : path_.c_str();
    if (::mount(source, path_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = std::string("bind mount: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    active_ = true;
    if (remount != 0 &&
        ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | remount, nullptr) != 0) {
      why_ = std::string("read-only remount: ") + std::strerror(errno);
      Undo();
    }
#endif
  }

 private:
  std::string path_;
  std::string why_;
  mode_t mode_ = 0;
  bool mounted_ = false;
  bool active_ = false;
};

// Nothing in the folder can be created, renamed or deleted while it lives.
class ReadOnlyFolder : public FileFault {
 public:
  explicit ReadOnlyFolder(std::string path)
      : FileFault(std::move(path), 0555, nullptr, MS_RDONLY) {}
};

// The file is there, a regular file, but reading it fails (EACCES as a user, EIO as root).
class UnreadableFile : public FileFault {
 public:
  explicit UnreadableFile(std::string path)
      : FileFault(std::move(path), 0000, "/proc/self/mem", 0) {}
};

// A file only its owner may read, as a player meets one: the owner is root and the reader an
// unprivileged user when the tests run as root, or the file has no permissions at all otherwise.
// Makes the folders on the way open to that user, then runs body as that user in a child
// process; returns body's exit status, or -1 when the child could not become that user.
inline int AsPlayerWithoutPermission(const std::string& file,
                                     const std::vector<std::string>& folders,
                                     const std::function<int()>& body) {
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  for (const std::string& folder : folders) ::chmod(folder.c_str(), 0777);
  ::chmod(file.c_str(), root ? 0600 : 0000);
  std::fflush(nullptr);  // nothing buffered is written twice
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (root &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      _exit(125);
    }
    _exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(file.c_str(), 0644);
  for (const std::string& folder : folders) ::chmod(folder.c_str(), 0755);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 125) return -1;
  return WEXITSTATUS(status);
}

}  // namespace servicestest
