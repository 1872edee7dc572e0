/*
 * Maps between primitive values, their type codes, their names and their smallest encoded sizes. A
 * value's type comes from its position in the variant, through a table that has to keep the
 * variant's order.
 */
#include "game/progress/nrbf/primitive.h"

#include <array>

namespace nrbf {

namespace {

// Variant alternatives in declaration order, matched to the type each stands for.
constexpr std::array<PrimitiveType, std::variant_size_v<Primitive>> kTypeOfAlternative = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
};

}  // namespace

// Reordering the variant means reordering the table as well: index 6 is std::int32_t and has to
// yield Int32.
PrimitiveType TypeOf(const Primitive& value) { return kTypeOfAlternative[value.index()]; }

// Codes 17 and 18 name null and string slots, so they fall outside the range even though
// PrimitiveTypeFromByte accepts them.
bool IsValueType(PrimitiveType type) {
  auto code = static_cast<std::uint8_t>(type);
  return code >= 1 && code <= 16 && code != 4;
}

// Keeps unknown codes out of the enum: 4 and 19 give nullopt, 18 gives String. A caller that needs
// a type with values of its own must also ask IsValueType.
std::optional<PrimitiveType> PrimitiveTypeFromByte(std::uint8_t code) {
  if (code < 1 || code > 18 || code == 4) return std::nullopt;
  return static_cast<PrimitiveType>(code);
}

// A lower bound, not the exact size: 1000 Int32 values need at least 4000 bytes, while 1000
// decimals are only known to need 1000.
std::size_t MinEncodedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      // Booleans, bytes, one-byte UTF-8 chars and decimals (a one-byte length prefix at least).
      return 1;
  }
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "Unknown";
}

}  // namespace nrbf
