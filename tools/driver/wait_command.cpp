/*
 * Parses a wait condition once and tests it against JSON documents. ParseWaitCondition checks the
 * words, ValueAt picks the value out of a document, and Meets decides; the condition is not
 * changed, so the last two can be repeated on fresh documents.
 */
#include "tools/driver/wait_command.h"

#include <algorithm>
#include <cmath>

namespace driver {

using nlohmann::json;

namespace {

// A float holds about seven digits: 0.3 stored in one reads back as 0.30000001192….
constexpr double kRelativeTolerance = 1e-6;

std::optional<WaitOp> OpNamed(std::string_view op) {
  if (op == "=") return WaitOp::Equal;
  if (op == "!=") return WaitOp::NotEqual;
  if (op == "<") return WaitOp::Less;
  if (op == "<=") return WaitOp::LessOrEqual;
  if (op == ">") return WaitOp::Greater;
  if (op == ">=") return WaitOp::GreaterOrEqual;
  return std::nullopt;
}

bool Ordering(WaitOp op) { return op != WaitOp::Equal && op != WaitOp::NotEqual; }

// -1, 0 or 1, with numbers this close counted as equal.
int CompareNumbers(double a, double b) {
  // The scale never falls below 1, so the tolerance is absolute for small numbers and relative for
  // large ones: 1000000 equals 1000001 but not 1000002.
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  if (std::fabs(a - b) <= kRelativeTolerance * scale) return 0;
  return a < b ? -1 : 1;
}

// Numbers within the tolerance give order 0, so they meet <= and >= but not < or >.
bool Holds(WaitOp op, int order) {
  switch (op) {
    case WaitOp::Equal:
      return order == 0;
    case WaitOp::NotEqual:
      return order != 0;
    case WaitOp::Less:
      return order < 0;
    case WaitOp::LessOrEqual:
      return order <= 0;
    case WaitOp::Greater:
      return order > 0;
    case WaitOp::GreaterOrEqual:
      return order >= 0;
  }
  return false;
}

}  // namespace

std::optional<WaitCondition> ParseWaitCondition(std::string_view pointer, std::string_view op,
                                                std::string_view value) {
  WaitCondition condition;
  // json_pointer accepts empty text as the whole document; this test refuses it.
  if (!pointer.starts_with("/")) return std::nullopt;
  try {
    condition.pointer = json::json_pointer(std::string(pointer));
  } catch (const json::exception&) {
    return std::nullopt;
  }
  std::optional<WaitOp> named = OpNamed(op);
  if (!named) return std::nullopt;
  condition.op = *named;
  condition.word = value;
  // Parsing without exceptions marks bad JSON as discarded: `Menu` becomes a string, `3` a number
  // and `true` a boolean.
  condition.expected = json::parse(value, nullptr, false);
  if (condition.expected.is_discarded()) condition.expected = condition.word;
  if (Ordering(condition.op) && !condition.expected.is_number()) return std::nullopt;
  return condition;
}

json ValueAt(const json& document, const WaitCondition& condition) {
  if (!document.is_object() && !document.is_array()) return nullptr;
  try {
    return document.contains(condition.pointer) ? document.at(condition.pointer) : json(nullptr);
  } catch (const json::exception&) {
    return nullptr;  // a pointer into a value of another shape
  }
}

bool Meets(const json& actual, const WaitCondition& condition) {
  const WaitOp op = condition.op;
  if (actual.is_number() && condition.expected.is_number()) {
    return Holds(op, CompareNumbers(actual.get<double>(), condition.expected.get<double>()));
  }
  if (Ordering(op)) return false;  // only numbers are ordered
  // A quoted VALUE is compared without its quotes, other words exactly as written: the string "3"
  // does not meet `= 3.0`.
  bool equal = actual.is_string()
                   ? actual.get<std::string>() == (condition.expected.is_string()
                                                       ? condition.expected.get<std::string>()
                                                       : condition.word)
                   : actual == condition.expected;
  // Differing types are unequal, so the null of a missing path meets `!= 3`, and `= null` waits
  // for absence.
  return equal == (op == WaitOp::Equal);
}

}  // namespace driver
