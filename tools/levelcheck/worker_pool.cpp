#include "tools/levelcheck/worker_pool.h"

#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

namespace levelcheck {

namespace {

// A result on the pipe: the job's index, the payload's length, the payload. A job that threw
// sends −(index + 1) instead, and its reason as the payload.

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SendResult(int fd, std::int32_t index, const std::string& payload) {
  auto length = static_cast<std::uint32_t>(payload.size());
  return WriteAll(fd, &index, sizeof index) && WriteAll(fd, &length, sizeof length) &&
         WriteAll(fd, payload.data(), payload.size());
}

// The counter the workers share: the next job nobody has taken yet.
class SharedCounter {
 public:
  SharedCounter() {
    void* memory = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("cannot map memory for the workers");
    counter_ = new (memory) std::atomic<int>(0);
  }
  ~SharedCounter() { ::munmap(counter_, sizeof(std::atomic<int>)); }
  SharedCounter(const SharedCounter&) = delete;
  SharedCounter& operator=(const SharedCounter&) = delete;

  int Take() { return counter_->fetch_add(1); }
  // From now on every worker is told that no job is left.
  void Close(int count) { counter_->store(count); }

 private:
  std::atomic<int>* counter_;
};

// Never returns: a worker leaves without running the parent's exit handlers or flushing its
// copies of the parent's buffers.
[[noreturn]] void WorkerMain(int fd, int count, SharedCounter& next, const WorkerPool::Job& job) {
  for (int i = next.Take(); i < count; i = next.Take()) {
    std::string result;
    try {
      result = job(i);
    } catch (const std::exception& e) {
      SendResult(fd, -(i + 1), e.what());
      ::_exit(1);
    }
    if (!SendResult(fd, i, result)) ::_exit(1);
  }
  ::_exit(0);
}

// Splits the bytes a worker has sent so far into whole results.
struct Inbox {
  int fd = -1;
  pid_t pid = -1;
  std::string bytes;

  // Takes the results that are complete; a failed job's reason goes to `failure`.
  void Drain(std::vector<std::optional<std::string>>& results, std::string& failure) {
    constexpr size_t kHeader = sizeof(std::int32_t) + sizeof(std::uint32_t);
    size_t at = 0;
    while (bytes.size() - at >= kHeader) {
      std::int32_t index;
      std::uint32_t length;
      std::memcpy(&index, bytes.data() + at, sizeof index);
      std::memcpy(&length, bytes.data() + at + sizeof index, sizeof length);
      if (bytes.size() - at - kHeader < length) break;
      std::string payload = bytes.substr(at + kHeader, length);
      at += kHeader + length;
      if (index < 0) {
        if (failure.empty()) failure = "job " + std::to_string(-index - 1) + ": " + payload;
      } else if (static_cast<size_t>(index) >= results.size()) {
        failure = "a worker sent a result for no job";
      } else {
        results[static_cast<size_t>(index)] = std::move(payload);
      }
    }
    bytes.erase(0, at);
  }
};

}  // namespace

int UsableCores() {
#ifndef __EMSCRIPTEN__  // WebAssembly has no affinity to ask about
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
#endif
  long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

std::vector<std::string> WorkerPool::Run(int count, const Job& job, const Take& take) const {
  if (count <= 0) return {};
  return Forks(count) ? RunForked(count, job, take) : RunHere(count, job, take);
}

// A fork costs about as much as a short run: a handful of jobs is quicker here.
bool WorkerPool::Forks(int count) const { return workers_ > 1 && count >= 2 * workers_; }

std::vector<std::string> WorkerPool::RunHere(int count, const Job& job, const Take& take) const {
  std::vector<std::string> results;
  results.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    results.push_back(job(i));
    if (take && take(i, results.back())) break;
  }
  return results;
}

std::vector<std::string> WorkerPool::RunForked(int count, const Job& job, const Take& take) const {
  SharedCounter next;
  std::vector<Inbox> inboxes;
  for (int w = 0; w < workers_; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    pid_t pid = ::fork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      break;
    }
    if (pid == 0) {
      ::close(fds[0]);
      for (const Inbox& other : inboxes) ::close(other.fd);
      WorkerMain(fds[1], count, next, job);
    }
    ::close(fds[1]);
    inboxes.push_back({fds[0], pid, {}});
  }
  // No worker could be started: the jobs still get done, only slower.
  if (inboxes.empty()) return RunHere(count, job, take);

  std::vector<std::optional<std::string>> results(static_cast<size_t>(count));
  std::string failure;
  // The results handed to `take` so far, and where the batch ends.
  int heard = 0, end = count;
  auto hearInOrder = [&] {
    try {
      for (; heard < end && results[static_cast<size_t>(heard)]; ++heard) {
        if (take && take(heard, *results[static_cast<size_t>(heard)])) end = heard + 1;
      }
    } catch (const std::exception& e) {
      failure = "job " + std::to_string(heard) + ": " + e.what();
    }
    // The workers still running are let go at their next job, never torn down mid-run.
    if (end < count || !failure.empty()) next.Close(count);
  };
  std::vector<pollfd> open;
  for (const Inbox& inbox : inboxes) open.push_back({inbox.fd, POLLIN, 0});
  size_t remaining = open.size();
  char buffer[1 << 16];
  while (remaining > 0) {
    if (::poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) continue;
      failure = std::string("poll: ") + std::strerror(errno);
      break;
    }
    for (size_t w = 0; w < open.size(); ++w) {
      if (open[w].fd < 0 || open[w].revents == 0) continue;
      ssize_t n = ::read(open[w].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        inboxes[w].bytes.append(buffer, static_cast<size_t>(n));
        inboxes[w].Drain(results, failure);
        if (failure.empty()) hearInOrder();
        continue;
      }
      ::close(open[w].fd);
      open[w].fd = -1;
      --remaining;
    }
  }
  for (pollfd& p : open) {
    if (p.fd >= 0) ::close(p.fd);
  }
  for (const Inbox& inbox : inboxes) {
    int status = 0;
    while (::waitpid(inbox.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      failure = WIFSIGNALED(status)
                    ? "a worker was killed by signal " + std::to_string(WTERMSIG(status))
                    : "a worker failed";
    }
  }
  if (!failure.empty()) throw std::runtime_error("level check workers: " + failure);
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(end));
  for (size_t i = 0; i < static_cast<size_t>(end); ++i) {
    if (!results[i])
      throw std::runtime_error("level check workers: job " + std::to_string(i) + " got no result");
    out.push_back(std::move(*results[i]));
  }
  return out;
}

}  // namespace levelcheck
