#pragma once
// Inside the engine and for the tools: the rating prompt's record of calls and its clock.

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One call of RatingPrompt, as the headless driver's report shows it: what was called and, for
// the calls that have one, its argument or result ("win", "true", "later").
struct RatingCall {
  std::string call;
  std::string value;
  bool operator==(const RatingCall&) const = default;
};

// The calls since the last take, oldest first; at most the last kKeptRatingCalls.
inline constexpr int kKeptRatingCalls = 256;
std::vector<RatingCall> TakeRatingCalls();

// Today as whole days since 1970-01-01 in UTC: the system clock, unless a test sets another.
// An empty function goes back to the system clock.
void SetRatingClock(std::function<int()> today);

}  // namespace engine
