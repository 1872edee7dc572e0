/*
 * Gives a record kind its printable name and tells whether a raw byte stands for a kind at all.
 * The two functions don't call each other and keep no state, so a byte can be cast and named
 * whether or not it was checked first.
 */
#include "game/progress/nrbf/record_type.h"

namespace nrbf {

std::string_view RecordTypeName(RecordType type) {
  switch (type) {
    case RecordType::SerializedStreamHeader:
      return "SerializedStreamHeader";
    case RecordType::ClassWithId:
      return "ClassWithId";
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
      return "BinaryObjectString";
    case RecordType::BinaryArray:
      return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
      return "MemberReference";
    case RecordType::ObjectNull:
      return "ObjectNull";
    case RecordType::MessageEnd:
      return "MessageEnd";
    case RecordType::BinaryLibrary:
      return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
      return "ArraySingleObject";
    case RecordType::ArraySingleString:
      return "ArraySingleString";
    case RecordType::MethodCall:
      return "MethodCall";
    case RecordType::MethodReturn:
      return "MethodReturn";
  }
  // An enum with a fixed underlying type can hold any byte, so a cast 18 matches no case and ends
  // here. The text is the same for each such value and leaves the number out.
  return "unknown record";
}

// The kinds run without a gap from 0 to 17, then skip to 21: 17 passes, 18 to 20 don't. A new
// enumerator needs a change here too.
bool IsKnownRecordType(std::uint8_t code) { return code <= 17 || code == 21 || code == 22; }

}  // namespace nrbf
