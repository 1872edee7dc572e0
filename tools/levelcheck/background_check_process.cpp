// Natively, a check beside the game is the game's own executable started as `levels serve`,
// talking over a socket that is its standard input and output. A fresh process, not a fork of
// the game: the game's engine, its window and its threads stay behind, and the child starts as
// clean as any run of the game. Its temporary files go in a folder the game makes for it and
// removes once it has gone: a checker killed by a cancel cannot clean up after itself.
#ifndef __EMSCRIPTEN__

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tools/levelcheck/background_check.h"
#include "tools/levelcheck/worker_pool.h"

extern char** environ;

namespace levelcheck {

namespace {

int WorkersFor(const BackgroundCheck::Options& options) {
  if (options.workers > 0) return options.workers;
  return std::clamp(UsableCores() - 1, 1, kMostDefaultWorkers);
}

// This process's environment, with TMPDIR set to `temporary`.
std::vector<std::string> EnvironmentWith(const std::string& temporary) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    if (!std::string_view(*entry).starts_with("TMPDIR=")) environment.emplace_back(*entry);
  }
  environment.push_back("TMPDIR=" + temporary);
  return environment;
}

class ProcessChannel : public CheckChannel {
 public:
  ProcessChannel(const BackgroundCheck::Options& options, const std::string& request)
      : unsent_(request) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      why_ = std::string("cannot open a socket to the checker: ") + std::strerror(errno);
      return;
    }
    socket_ = ends[0];
    Spawn(options, ends[1]);
    ::close(ends[1]);
    if (pid_ < 0) return;
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    SendWhatIsLeft();
  }

  ~ProcessChannel() override {
    // The checker and its workers share the process group it leads: all of them go at once.
    if (pid_ > 0 && !reaped_) {
      ::kill(-pid_, SIGKILL);
      Reap(0);
    }
    if (socket_ >= 0) ::close(socket_);
    // Once kill() has returned the kill is pending on every worker too, so none of them writes
    // there again.
    std::error_code ignored;
    if (!temporary_.empty()) std::filesystem::remove_all(temporary_, ignored);
  }

  bool Receive(std::vector<std::string>& messages) override {
    if (pid_ < 0) return false;
    SendWhatIsLeft();
    char buffer[1 << 14];
    for (;;) {
      ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
      if (n > 0) {
        received_.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      // The end: every holder of the socket, the checker and its workers, has let go.
      ended_ = true;
      break;
    }
    size_t start = 0;
    for (size_t end; (end = received_.find('\n', start)) != std::string::npos; start = end + 1) {
      messages.push_back(received_.substr(start, end - start));
    }
    received_.erase(0, start);
    if (ended_ && !reaped_) Reap(0);
    return !ended_;
  }

  std::string WhyEnded() const override {
    if (!why_.empty()) return why_;
    if (WIFSIGNALED(status_)) {
      return "the checker's process was killed by signal " + std::to_string(WTERMSIG(status_));
    }
    return "the checker's process ended without a verdict, exit status " +
           std::to_string(WEXITSTATUS(status_));
  }

 private:
  void Spawn(const BackgroundCheck::Options& options, int childEnd) {
    temporary_ = engine::Files::MakeTemporaryFolder("pawpath-check");  // logged when it fails
    if (temporary_.empty()) {
      why_ = "cannot make a temporary folder for the checker";
      return;
    }
    std::string program = options.program.empty() ? "/proc/self/exe" : options.program;
    std::string workers = std::to_string(WorkersFor(options));
    const char* argv[] = {program.c_str(), "levels", "serve", "--jobs", workers.c_str(), nullptr};
    std::vector<std::string> environment = EnvironmentWith(temporary_);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childEnd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childEnd, STDOUT_FILENO);
    posix_spawnattr_init(&attributes);
    // Its own process group, so that a cancel reaches the workers it forks; and the default for
    // a broken pipe, whatever the game chose for itself, so that a checker nobody reads stops.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes,
                              const_cast<char* const*>(argv), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
      why_ = "cannot start the checker " + program + ": " + std::strerror(error);
      return;
    }
    pid_ = pid;
  }

  // The request goes as the socket takes it, so that a full socket never holds up a frame; the
  // checker reads to the end of its input, which closing our side of the socket marks.
  void SendWhatIsLeft() {
    while (!unsent_.empty()) {
      ssize_t n = ::send(socket_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n < 0) {
        unsent_.clear();  // the checker is gone; Receive finds out why
        break;
      }
      unsent_.erase(0, static_cast<size_t>(n));
      if (unsent_.empty()) ::shutdown(socket_, SHUT_WR);
    }
  }

  void Reap(int flags) {
    while (::waitpid(pid_, &status_, flags) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }

  std::string temporary_;
  int socket_ = -1;
  pid_t pid_ = -1;
  std::string unsent_;
  std::string received_;
  bool ended_ = false;
  bool reaped_ = false;
  int status_ = 0;
  std::string why_;
};

}  // namespace

std::unique_ptr<CheckChannel> StartCheckChannel(const BackgroundCheck::Options& options,
                                                const std::string& request) {
  return std::make_unique<ProcessChannel>(options, request);
}

}  // namespace levelcheck

#endif  // __EMSCRIPTEN__
