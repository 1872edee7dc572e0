/*
 * Turns the messages of one check channel into a status that goes from Running to Done. Submit
 * opens the channel and Poll hands what arrives to Take. A verdict, an unreadable message, a
 * channel that ends early and Cancel all go through Finish. The channel exists only while the
 * state is Running, so code using it tests the state first.
 */
#include "tools/levelcheck/background_check.h"

#include <vector>

namespace levelcheck {

namespace {

CheckVerdict Ended(CheckOutcome outcome, std::string reason = "") {
  CheckVerdict verdict;
  verdict.outcome = outcome;
  verdict.reason = std::move(reason);
  return verdict;
}

}  // namespace

BackgroundCheck::BackgroundCheck() = default;
BackgroundCheck::BackgroundCheck(Options options) : options_(std::move(options)) {}
BackgroundCheck::~BackgroundCheck() = default;

void BackgroundCheck::Submit(const CheckRequest& request) {
  Cancel();
  status_ = {State::Running, {0, request.budget}, std::nullopt};
  channel_ = StartCheckChannel(options_, EncodeRequest(request));
}

const BackgroundCheck::Status& BackgroundCheck::Poll() {
  if (status_.state != State::Running) return status_;
  std::vector<std::string> messages;
  bool open = channel_->Receive(messages);
  for (const std::string& message : messages) {
    if (status_.state == State::Running) Take(message);
  }
  // Take may have finished the check in the loop above, which leaves channel_ null, so the state
  // is tested again before WhyEnded is called.
  if (status_.state == State::Running && !open) {
    Finish(Ended(CheckOutcome::Failed, channel_->WhyEnded()));
  }
  return status_;
}

void BackgroundCheck::Cancel() {
  // A check already Done keeps its verdict.
  if (status_.state == State::Running) Finish(Ended(CheckOutcome::Cancelled));
}

void BackgroundCheck::Take(const std::string& message) {
  std::string error;
  std::optional<CheckMessage> decoded = DecodeMessage(message, error);
  if (!decoded) {
    Finish(Ended(CheckOutcome::Failed, "the checker sent a message that does not read: " + error));
  } else if (decoded->verdict) {
    Finish(std::move(*decoded->verdict));
  } else {
    status_.progress = *decoded->progress;
  }
}

void BackgroundCheck::Finish(CheckVerdict verdict) {
  channel_.reset();  // a process or worker still running is stopped
  status_.state = State::Done;
  status_.verdict = std::move(verdict);
}

}  // namespace levelcheck
