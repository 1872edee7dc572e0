#pragma once
// What `wait` compares: a value read out of the report or out of an inspected object, against
// the one the script names. A script waits for what a player would see (a scene, a panel, a
// counted-up total) frame by frame, never for a stretch of wall-clock time.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace driver {

inline constexpr const char* kWaitUsage =
    "wait report POINTER OP VALUE [FRAMES] | wait inspect NAME POINTER OP VALUE [FRAMES]  (OP "
    "one of = != < <= > >=, FRAMES from 0 to 216000, 3600 by default)";

enum class WaitOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct WaitCondition {
  nlohmann::json::json_pointer pointer;
  WaitOp op = WaitOp::Equal;
  std::string word;         // VALUE as the script wrote it
  nlohmann::json expected;  // VALUE read as JSON, or as text when it is not JSON
};

// Reads POINTER OP VALUE; nothing when one of them is not what it must be (a pointer starts
// with "/"; an ordering needs a number).
std::optional<WaitCondition> ParseWaitCondition(std::string_view pointer, std::string_view op,
                                                std::string_view value);

// The value at the condition's pointer in `document`; null where there is none.
nlohmann::json ValueAt(const nlohmann::json& document, const WaitCondition& condition);

// Whether `actual` meets the condition. A string is compared with the word as text, so a scene
// named "3" is met by `= 3`; numbers are equal within a float's precision, as the game keeps
// them in floats.
bool Meets(const nlohmann::json& actual, const WaitCondition& condition);

}  // namespace driver
