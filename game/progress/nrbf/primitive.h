#pragma once
// The format's primitive values: the fixed set of .NET scalar types a stream can carry unboxed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace nrbf {

// Numbering as the format fixes it; 4 is unused there and 17/18 only name null and string slots.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// .NET writes a decimal as its invariant-culture text.
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};

struct TimeSpan {
  std::int64_t ticks = 0;
  bool operator==(const TimeSpan&) const = default;
};

// Ticks in the low 62 bits, the kind (unspecified, UTC, local) in the top two, as .NET packs them.
struct DateTime {
  std::uint64_t ticksAndKind = 0;
  bool operator==(const DateTime&) const = default;
};

// One alternative per value type; char16_t is .NET's Char (one UTF-16 code unit).
using Primitive = std::variant<bool, std::uint8_t, char16_t, Decimal, double, std::int16_t,
                               std::int32_t, std::int64_t, std::int8_t, float, TimeSpan, DateTime,
                               std::uint16_t, std::uint32_t, std::uint64_t>;

PrimitiveType TypeOf(const Primitive& value);

// The types a value of its own can have: everything but Null, String and the unused numbers.
bool IsValueType(PrimitiveType type);
std::optional<PrimitiveType> PrimitiveTypeFromByte(std::uint8_t code);

// Fewest bytes one unboxed value of the type takes; bounds array sizes before anything is reserved.
std::size_t MinEncodedSize(PrimitiveType type);

std::string_view PrimitiveTypeName(PrimitiveType type);

}  // namespace nrbf
