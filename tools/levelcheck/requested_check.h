#pragma once
// The checker's one entry point for a check asked from outside its process: the game's, through
// BackgroundCheck (tools/levelcheck/background_check.h), which runs it in a process of its own
// natively (`pawpath levels serve`) and in a Web Worker with its own instance of the game's
// module in the browser. Either way the check runs here, in a process or worker with no engine
// of its own yet, and answers in the messages of check_messages.h.

#include <functional>
#include <string>
#include <string_view>

#include "tools/levelcheck/check_messages.h"

namespace levelcheck {

using ProgressReport = std::function<void(const CheckProgress&)>;

// Checks the request's level over `workers` worker processes (1: this process alone), saying
// how far it got as runs finish. A request that does not fit its level fails, saying why.
CheckVerdict RunRequestedCheck(const CheckRequest& request, int workers,
                               const ProgressReport& progress = {});

// Decodes the request's text, checks it, and sends each message as one line of text: progress as
// the runs go, the verdict last. A request that does not decode is answered with a failed verdict.
void ServeCheck(std::string_view requestText, int workers,
                const std::function<void(const std::string& message)>& send);

}  // namespace levelcheck
