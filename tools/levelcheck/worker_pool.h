#pragma once
// Spreads a batch of independent jobs over the machine's cores. The engine is one per process
// (Engine::Current, and the game's own static instances, are process-wide), so the jobs run in
// worker processes forked from this one: each starts as a copy of the caller, its engine
// included, runs the jobs it takes from a shared counter, and sends each job's result back
// through a pipe. The results come back in job order, so how many workers ran them never
// changes what the caller sees.

#include <functional>
#include <string>
#include <vector>

namespace levelcheck {

// Workers a check takes when not told: more than this take cores from others on a shared
// machine for little gain.
constexpr int kMostDefaultWorkers = 8;

// The cores this process may run on (as `taskset` leaves them), at least 1.
int UsableCores();

class WorkerPool {
 public:
  // workers <= 1 runs every job in this process.
  explicit WorkerPool(int workers) : workers_(workers < 1 ? 1 : workers) {}

  using Job = std::function<std::string(int index)>;
  // Hears each result in job order, as soon as every job before it has come back. Returning true
  // ends the batch with that result: no job after it starts, and what a worker was already
  // running is thrown away. Where the batch ends is thus the same however many workers ran it.
  using Take = std::function<bool(int index, const std::string& result)>;

  // Runs job(0) … job(count − 1) and returns their results by index, up to the one `take` ended
  // the batch with. A worker that fails (a crash, an exception) makes the whole batch fail with
  // std::runtime_error, saying which job.
  std::vector<std::string> Run(int count, const Job& job, const Take& take = {}) const;

  int workers() const { return workers_; }
  // Whether a batch of this many jobs goes to worker processes, or runs in this one.
  bool Forks(int count) const;

 private:
  std::vector<std::string> RunHere(int count, const Job& job, const Take& take) const;
  std::vector<std::string> RunForked(int count, const Job& job, const Take& take) const;

  int workers_;
};

}  // namespace levelcheck
