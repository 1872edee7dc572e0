#pragma once
// A level checked beside the game, never inside its frame: Submit returns at once, and Poll
// (once a frame, say) never waits: it says how far the check has got and, at the end, its
// verdict. Natively the check runs in a process of its own, the game's executable as
// `pawpath levels serve`, which spreads it over worker processes as `levels check` does: the
// engine is one per process, and the game's is in use. In the browser build it runs in a Web
// Worker with its own instance of the game's module (app/web/checker-worker.js), so that the
// page's thread goes on drawing. One check at a time: a new Submit cancels the one before.

#include <memory>
#include <optional>
#include <string>

#include "tools/levelcheck/check_messages.h"

namespace levelcheck {

class CheckChannel;

class BackgroundCheck {
 public:
  enum class State { Idle, Running, Done };

  struct Status {
    State state = State::Idle;
    CheckProgress progress;
    std::optional<CheckVerdict> verdict;  // once Done; "cancelled" when Cancel stopped it
  };

  struct Options {
    // Natively, the executable that serves the check: the game's own when empty.
    std::string program;
    // Natively, the worker processes of one check; 0: the usable cores but one, which the
    // game's frames keep, at most 8.
    int workers = 0;
  };

  BackgroundCheck();
  explicit BackgroundCheck(Options options);
  ~BackgroundCheck();  // stops a check still running
  BackgroundCheck(const BackgroundCheck&) = delete;
  BackgroundCheck& operator=(const BackgroundCheck&) = delete;

  void Submit(const CheckRequest& request);
  // Takes the messages that have come since the last call, without waiting for any.
  const Status& Poll();
  // Stops the running check (its processes, or its worker, are gone when this returns natively;
  // the browser ends a worker when it can). The status reads Done, cancelled.
  void Cancel();

  const Status& status() const { return status_; }

 private:
  void Take(const std::string& message);
  void Finish(CheckVerdict verdict);

  Options options_;
  std::unique_ptr<CheckChannel> channel_;
  Status status_;
};

// How a check reaches the process or worker that runs it (background_check_process.cpp natively,
// background_check_worker.cpp in the browser build). Destroying it stops the check.
class CheckChannel {
 public:
  virtual ~CheckChannel() = default;
  // Appends the messages that have come whole; returns false once the check has ended and
  // every message is taken.
  virtual bool Receive(std::vector<std::string>& messages) = 0;
  // Why it ended without a verdict: the process's exit, the worker's error.
  virtual std::string WhyEnded() const = 0;
};

std::unique_ptr<CheckChannel> StartCheckChannel(const BackgroundCheck::Options& options,
                                                const std::string& request);

}  // namespace levelcheck
