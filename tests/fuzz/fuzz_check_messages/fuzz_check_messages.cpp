// Feeds arbitrary bytes to the level checker's message readers: a request, as the checker's
// process or worker reads it from the game, and a message back, as the game reads it. Beyond "no
// crash, no leak, no undefined behaviour": whatever reads, written again, reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/levelcheck/check_messages.h"

namespace {

using namespace levelcheck;

void Require(bool holds) {
  if (!holds) std::abort();
}

void RequestRoundTrip(std::string_view text) {
  std::string error;
  std::optional<CheckRequest> request = DecodeRequest(text, error);
  Require(request.has_value() == error.empty());
  if (!request) return;
  Require(request->placed.size() <= kMostPlacedTiles);
  std::optional<CheckRequest> again = DecodeRequest(EncodeRequest(*request), error);
  Require(again && again->levelText == request->levelText &&
          again->levelNumber == request->levelNumber && again->placed == request->placed &&
          again->budget == request->budget);
}

void MessageRoundTrip(std::string_view text) {
  std::string error;
  std::optional<CheckMessage> message = DecodeMessage(text, error);
  if (!message) return;
  Require(message->progress.has_value() != message->verdict.has_value());
  if (message->verdict) {
    std::optional<CheckMessage> again = DecodeMessage(EncodeVerdict(*message->verdict), error);
    Require(again && again->verdict && *again->verdict == *message->verdict);
  } else {
    std::optional<CheckMessage> again = DecodeMessage(EncodeProgress(*message->progress), error);
    Require(again && again->progress && again->progress->runs == message->progress->runs &&
            again->progress->budget == message->progress->budget);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  RequestRoundTrip(text);
  MessageRoundTrip(text);
  return 0;
}
