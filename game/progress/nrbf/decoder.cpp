/*
 * Turns a byte stream into a table of objects by walking its records in order: the header, then
 * top-level records up to MessageEnd, then a pass over the collected references. Class and array
 * records claim their id first and read their values afterwards; a value slot that holds another
 * such record goes back into ReadObjectRecord one level deeper. Objects point to each other by id,
 * so cycles and forward references need no special handling while reading. Counters for records
 * and values run across the whole stream, and malformed input raises a ReadFailure that Decode
 * turns into an Error.
 */
#include "game/progress/nrbf/decoder.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/progress/nrbf/byte_reader.h"
#include "game/progress/nrbf/message_text.h"
#include "platform/engine/bit_cast.h"

namespace nrbf {

namespace {

// Which records a slot may hold: string arrays take only strings, references and nulls.
enum class SlotKind { Member, Element, StringElement };

// One slot's record: a value, or a run of nulls that fills this slot and the next ones.
struct Slot {
  Value value;
  // Zero means value fills exactly one slot. A positive count includes the current slot, so a
  // single null is 1.
  std::size_t nulls = 0;
};

std::string Name(RecordType type) { return std::string(RecordTypeName(type)); }

// A range test, so it relies on the class record types having consecutive values; another type
// placed between the two ends would be read as a class.
bool IsClassRecord(RecordType type) {
  return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes;
}

bool IsArrayRecord(RecordType type) {
  return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
         type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
}

// The other class records that carry a layout give member names only, so their values have to be
// read as full records.
bool HasMemberTypes(RecordType type) {
  return type == RecordType::ClassWithMembersAndTypes ||
         type == RecordType::SystemClassWithMembersAndTypes;
}

bool HasLibrary(RecordType type) {
  return type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
}

// Serves for one stream: Read moves the result out at the end, and the counters and id tables are
// not reset.
class StreamReader {
 public:
  StreamReader(std::span<const std::uint8_t> bytes, const DecodeLimits& limits)
      : in_(bytes), limits_(limits) {}

  Stream Read() {
    ReadHeader();
    while (true) {
      // Taken before the type byte is read, so errors about the record point to its first byte.
      std::size_t start = in_.Offset();
      RecordType type = ReadRecordType();
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (IsClassRecord(type) || IsArrayRecord(type) ||
                 type == RecordType::BinaryObjectString) {
        // Depth 0 marks the record as standing on its own, which ReadClass uses to tell it from a
        // value nested in a slot.
        stream_.topLevel.push_back(ReadObjectRecord(type, start, 0));
      } else {
        in_.Fail("a " + Name(type) + " record cannot stand at the top level of a stream", start);
      }
    }
    // MessageEnd must be the last byte of the input; trailing data is refused rather than ignored.
    if (in_.Remaining() > 0) {
      in_.FailHere(std::to_string(in_.Remaining()) + " bytes follow the MessageEnd record");
    }
    // Has to wait until the loop ends, since a reference may come before the record that defines
    // its target.
    CheckReferences();
    return std::move(stream_);
  }

 private:
  void ReadHeader() {
    std::uint8_t code = in_.ReadByte("the header record");
    if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      in_.Fail("the stream does not start with a SerializedStreamHeader record", 0);
    }
    // The ids are stored as read. Whether the root exists can only be checked once the objects are
    // known, in CheckReferences.
    stream_.rootId = in_.ReadInt32("the header's root id");
    stream_.headerId = in_.ReadInt32("the header's header id");
    std::size_t versionAt = in_.Offset();
    std::int32_t major = in_.ReadInt32("the header's major version");
    std::int32_t minor = in_.ReadInt32("the header's minor version");
    if (major != 1 || minor != 0) {
      in_.Fail(
          "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0",
          versionAt);
    }
    // The header does not pass through ReadRecordType, so it is counted here to come under the
    // record limit as well.
    CountRecord(0);
  }

  // Shared by the top level and the slots. Refuses types that are unknown or valid nowhere after
  // the header; whether the type fits its place is left to the caller.
  RecordType ReadRecordType() {
    std::size_t start = in_.Offset();
    std::uint8_t code = in_.ReadByte("a record type");
    CountRecord(start);
    if (!IsKnownRecordType(code)) in_.Fail("unknown record type " + std::to_string(code), start);
    auto type = static_cast<RecordType>(code);
    if (type == RecordType::MethodCall || type == RecordType::MethodReturn) {
      in_.Fail("remoting record " + Name(type) + " is not supported", start);
    }
    if (type == RecordType::SerializedStreamHeader) {
      in_.Fail("a second SerializedStreamHeader record", start);
    }
    return type;
  }

  // Counts nulls, references and libraries as well as objects, which bounds loops over records
  // that add no value of their own.
  void CountRecord(std::size_t start) {
    if (++records_ > limits_.maxRecords) {
      in_.Fail("more than " + std::to_string(limits_.maxRecords) + " records", start);
    }
  }

  void CountValues(std::size_t count, std::size_t start) {
    // values_ never passes maxValues, so the subtraction cannot wrap, while adding count first
    // might. With a limit of 262144 and 262000 used, 144 more values pass and 145 fail.
    if (count > limits_.maxValues - values_) {
      in_.Fail("more than " + std::to_string(limits_.maxValues) + " values in the stream", start);
    }
    values_ += count;
  }

  // Only zero is refused. Negative ids are accepted here but not in ReadReference, so an object
  // with a negative id cannot be the target of a MemberReference.
  std::int32_t ReadObjectId(RecordType type) {
    std::size_t at = in_.Offset();
    std::int32_t id = in_.ReadInt32("the object id of a " + Name(type) + " record");
    if (id == 0) in_.Fail("object id 0 in a " + Name(type) + " record", at);
    return id;
  }

  // Strings, arrays and classes share one id space. The entry is made without a body, and callers
  // hold the returned reference while nested records add further entries, so the container must
  // keep references valid as it grows.
  Object& Register(std::int32_t id, RecordType type, std::size_t start) {
    auto [it, inserted] = stream_.objects.try_emplace(id);
    if (!inserted) in_.Fail("object id " + std::to_string(id) + " is used twice", start);
    it->second.record = type;
    return it->second;
  }

  // Library ids live in their own table, so a library and an object may carry the same number.
  void ReadLibrary() {
    std::size_t at = in_.Offset();
    std::int32_t id = in_.ReadInt32("the id of a BinaryLibrary record");
    if (id == 0) in_.Fail("library id 0", at);
    std::string name = in_.ReadString("a library name", limits_.maxStringBytes);
    // The map takes a copy because the name is moved into the stream's list afterwards; swapping
    // the two steps would store an emptied name.
    if (!libraries_.emplace(id, name).second) {
      in_.Fail("library id " + std::to_string(id) + " is used twice", at);
    }
    stream_.libraries.push_back({id, std::move(name)});
  }

  // Unlike object references, a library id is resolved at once, so its record must already have
  // been read. The at offset is that of the id field, for the error.
  const std::string& LibraryName(std::int32_t id, std::size_t at) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) {
      in_.Fail("library id " + std::to_string(id) + " has no BinaryLibrary record before it", at);
    }
    return it->second;
  }

  // Callers pass only class, array and string types, so the last line is left with the object and
  // string single arrays. The depth check bounds the native call stack, since nested records
  // recurse through here: with a limit of 64, depth 65 fails.
  std::int32_t ReadObjectRecord(RecordType type, std::size_t start, int depth) {
    if (depth > limits_.maxDepth) {
      in_.Fail("records nest deeper than " + std::to_string(limits_.maxDepth), start);
    }
    if (IsClassRecord(type)) return ReadClass(type, start, depth);
    if (type == RecordType::BinaryObjectString) return ReadStringRecord(start);
    if (type == RecordType::ArraySinglePrimitive) return ReadArraySinglePrimitive(start);
    if (type == RecordType::BinaryArray) return ReadBinaryArray(start, depth);
    return ReadArraySingle(type, start, depth);
  }

  // The type byte has already been consumed; start still points to it, so a duplicate id is
  // reported at the record's beginning.
  std::int32_t ReadStringRecord(std::size_t start) {
    std::int32_t id = ReadObjectId(RecordType::BinaryObjectString);
    std::string text = in_.ReadString("a string value", limits_.maxStringBytes);
    Register(id, RecordType::BinaryObjectString, start).body = StringObject{std::move(text)};
    return id;
  }

  // ---- classes ----

  std::int32_t ReadClass(RecordType type, std::size_t start, int depth) {
    ClassObject object;
    // A class record found inside a slot is taken as a value type, one found at the top level as a
    // reference type.
    object.valueType = depth > 0;
    std::int32_t id = 0;
    if (type == RecordType::ClassWithId) {
      id = ReadObjectId(type);
      std::size_t at = in_.Offset();
      object.metadataId = in_.ReadInt32("the metadata id of a ClassWithId record");
      // Only records that carried a layout are entered in layouts_, so the metadata id must name
      // such a record and not another ClassWithId object.
      auto it = layouts_.find(object.metadataId);
      if (it == layouts_.end()) {
        in_.Fail("ClassWithId object " + std::to_string(id) + " reuses the layout of object " +
                     std::to_string(object.metadataId) + ", which no earlier class record defines",
                 at);
      }
      // Shares the layout instead of copying it, so many objects of one class cost one layout.
      object.layout = it->second;
    } else {
      auto layout = std::make_shared<ClassLayout>();
      id = ReadLayout(type, *layout);
      object.layout = std::move(layout);
    }
    // Claims the id before the members are read, so a record nested in them that reuses it is
    // refused.
    Object& slot = Register(id, type, start);
    // Stored before the members are read, because a nested ClassWithId record may already reuse
    // this layout.
    if (type != RecordType::ClassWithId) layouts_.emplace(id, object.layout);
    // Charged before ReadMemberValues reserves space. A few bytes of ClassWithId can name a layout
    // with many members, so the size of the record itself does not bound this count.
    CountValues(object.layout->members.size(), start);
    ReadMemberValues(*object.layout, id, object.values, depth);
    // The body is set only after the last member has been read; a failure on the way throws and
    // the whole stream is dropped.
    slot.body = std::move(object);
    return id;
  }

  // Reads the fields in stream order: id, class name, member count, member names, then types and
  // library id where the record type has them. Returns the object's id, as the layout itself does
  // not hold it.
  std::int32_t ReadLayout(RecordType type, ClassLayout& layout) {
    std::int32_t id = ReadObjectId(type);
    layout.name = in_.ReadString("a class name", limits_.maxStringBytes);
    std::size_t at = in_.Offset();
    std::int32_t count = in_.ReadInt32("the member count of class " + QuoteName(layout.name));
    // Every member name takes at least its one-byte length prefix.
    if (count < 0 || static_cast<std::size_t>(count) > in_.Remaining()) {
      in_.Fail("class " + QuoteName(layout.name) + " claims " + std::to_string(count) +
                   " members, more than the " + std::to_string(in_.Remaining()) +
                   " bytes left can hold",
               at);
    }
    layout.members.resize(static_cast<std::size_t>(count));
    for (MemberInfo& member : layout.members) {
      member.name = in_.ReadString("a member name", limits_.maxStringBytes);
    }
    layout.typed = HasMemberTypes(type);
    if (layout.typed) ReadMemberTypes(layout);
    if (HasLibrary(type)) {
      // Moves the error position from the member count to the library id.
      at = in_.Offset();
      layout.libraryId = in_.ReadInt32("the library id of class " + QuoteName(layout.name));
      layout.library = LibraryName(layout.libraryId, at);
    }
    return id;
  }

  // Needs two passes because the stream stores the type bytes of all members first and their extra
  // data afterwards, both in member order.
  void ReadMemberTypes(ClassLayout& layout) {
    for (MemberInfo& member : layout.members) member.type.kind = ReadBinaryType();
    for (MemberInfo& member : layout.members) ReadAdditionalInfo(member.type);
  }

  BinaryType ReadBinaryType() {
    std::size_t at = in_.Offset();
    std::uint8_t code = in_.ReadByte("a member type");
    // One upper bound is enough as long as the enumerators run from 0 to PrimitiveArray without
    // gaps.
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      in_.Fail("unknown member type " + std::to_string(code), at);
    }
    return static_cast<BinaryType>(code);
  }

  // Must consume exactly the extra bytes its kind carries, or the fields that follow are read from
  // the wrong place. Kinds that fall to the default have none. Also used for the element type of a
  // BinaryArray.
  void ReadAdditionalInfo(MemberType& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = ReadValuePrimitiveType();
        break;
      case BinaryType::SystemClass:
        type.className = in_.ReadString("a system class name", limits_.maxStringBytes);
        break;
      case BinaryType::Class: {
        type.className = in_.ReadString("a class name", limits_.maxStringBytes);
        // Saved in a separate statement because reading the id in the next one moves the offset.
        std::size_t at = in_.Offset();
        type.library = LibraryName(in_.ReadInt32("the library id of a member class"), at);
        break;
      }
      default:
        break;
    }
  }

  // Refuses codes that name no type as well as types that hold no value, before ReadPrimitive is
  // asked to read one.
  PrimitiveType ReadValuePrimitiveType() {
    std::size_t at = in_.Offset();
    std::uint8_t code = in_.ReadByte("a primitive type");
    std::optional<PrimitiveType> type = PrimitiveTypeFromByte(code);
    if (!type || !IsValueType(*type)) {
      in_.Fail("primitive type " + std::to_string(code) + " cannot type a value", at);
    }
    return *type;
  }

  // Fills values in layout order, one entry per member. A typed primitive member is stored as bare
  // bytes; the others start with a record type and go through ReadSlot. The id serves only the
  // error text.
  void ReadMemberValues(const ClassLayout& layout, std::int32_t id, std::vector<Value>& values,
                        int depth) {
    std::size_t count = layout.members.size();
    values.reserve(count);
    std::size_t nulls = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const MemberInfo& member = layout.members[i];
      bool unboxed = layout.typed && member.type.kind == BinaryType::Primitive;
      std::size_t at = in_.Offset();
      try {
        if (nulls > 0) {
          // A primitive member has no record that could say null, so a run may not extend over it.
          if (unboxed) in_.Fail("a null run covers a primitive member", at);
          values.emplace_back(Null{});
          --nulls;
        } else if (unboxed) {
          values.emplace_back(ReadPrimitive(member.type.primitive));
        } else {
          Slot slot = ReadSlot(SlotKind::Member, depth);
          // Here i is the current member, so count - i includes it. With 5 members and i = 2, a
          // run of 3 fits and a run of 4 fails.
          if (slot.nulls > count - i) {
            in_.Fail("a run of " + std::to_string(slot.nulls) + " nulls overruns the " +
                         std::to_string(count - i) + " members left",
                     at);
          }
          // This member takes the first null of the run and the loop hands out the rest: a run of
          // 3 leaves 2 for the next two members.
          nulls = slot.nulls > 0 ? slot.nulls - 1 : 0;
          values.push_back(std::move(slot.value));
        }
      } catch (ReadFailure& failure) {
        // Each enclosing class puts its own text in front, so a nested fault reads from the
        // outermost member inwards. The exception is caught by reference and rethrown as it is,
        // which keeps this text and the original offset.
        failure.message = "member " + QuoteName(member.name) + " of class " +
                          QuoteName(layout.name) + " (object " + std::to_string(id) +
                          "): " + failure.message;
        throw;
      }
    }
  }

  // ---- slots ----

  Slot ReadSlot(SlotKind kind, int depth) {
    // Repeats only for BinaryLibrary records, which may stand before the record that fills the
    // slot. They are stored on the way, and each one counts towards the record limit.
    while (true) {
      std::size_t start = in_.Offset();
      RecordType type = ReadRecordType();
      switch (type) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          return {Null{}, 1};
        case RecordType::ObjectNullMultiple256:
          return {Null{}, ReadNullCount(in_.ReadByte("a null count"), start)};
        case RecordType::ObjectNullMultiple:
          return {Null{}, ReadNullCount(in_.ReadInt32("a null count"), start)};
        case RecordType::MemberReference:
          return {ReadReference(), 0};
        case RecordType::BinaryObjectString:
          // The flag is true when the object's record stands in this slot, and false for a
          // reference to a record found elsewhere.
          return {Ref{ReadStringRecord(start), true}, 0};
        case RecordType::MemberPrimitiveTyped:
          // Leaves the switch, not the loop, and so reaches the failure below it.
          if (kind == SlotKind::StringElement) break;
          // A boxed primitive names its own type in the stream, because the slot's declared type
          // does not fix it.
          return {ReadPrimitive(ReadValuePrimitiveType()), 0};
        default:
          if (kind == SlotKind::StringElement || !(IsClassRecord(type) || IsArrayRecord(type))) {
            break;
          }
          // The only place where depth grows; members and elements of the nested record are then
          // read with the greater value.
          return {Ref{ReadObjectRecord(type, start, depth + 1), true}, 0};
      }
      in_.Fail("a " + Name(type) + " record cannot stand in " +
                   (kind == SlotKind::Member ? "a member value" : "an array element"),
               start);
    }
  }

  // The wide parameter takes both the one-byte and the Int32 count. Zero must be refused as well
  // as negatives, since Slot uses 0 to say that it holds a value.
  std::size_t ReadNullCount(std::int64_t count, std::size_t start) {
    if (count < 1) in_.Fail("a null run of " + std::to_string(count), start);
    return static_cast<std::size_t>(count);
  }

  Ref ReadReference() {
    std::size_t at = in_.Offset();
    std::int32_t id = in_.ReadInt32("the id of a MemberReference record");
    if (id <= 0) {
      in_.Fail(
          "reference to object " + std::to_string(id) + ": only positive ids can be referenced",
          at);
    }
    // The target may not have been read yet, so the id is only noted here, with its own offset for
    // a later error.
    references_.emplace_back(id, at);
    return Ref{id, false};
  }

  // Reads bare bytes without a type code; the type comes from the layout, the array or the boxed
  // record, and each case consumes just its own encoding.
  Primitive ReadPrimitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean:
        // Any nonzero byte counts as true, so 2 is accepted like 1.
        return in_.ReadByte("a Boolean") != 0;
      case PrimitiveType::Byte:
        return in_.ReadByte("a Byte");
      case PrimitiveType::Char:
        return in_.ReadChar("a Char");
      case PrimitiveType::Decimal:
        // Kept as the text in the stream; its digits are not parsed or checked here.
        return Decimal{in_.ReadString("a Decimal", limits_.maxStringBytes)};
      case PrimitiveType::Double:
        // Reinterprets the 64 bits as they stand; a numeric conversion would give a different
        // value.
        return engine::BitCast<double>(in_.ReadUInt64("a Double"));
      case PrimitiveType::Int16:
        return static_cast<std::int16_t>(in_.ReadUInt16("an Int16"));
      case PrimitiveType::Int32:
        return in_.ReadInt32("an Int32");
      case PrimitiveType::Int64:
        return static_cast<std::int64_t>(in_.ReadUInt64("an Int64"));
      case PrimitiveType::SByte:
        return static_cast<std::int8_t>(in_.ReadByte("an SByte"));
      case PrimitiveType::Single:
        return engine::BitCast<float>(in_.ReadUInt32("a Single"));
      case PrimitiveType::TimeSpan:
        return TimeSpan{static_cast<std::int64_t>(in_.ReadUInt64("a TimeSpan"))};
      case PrimitiveType::DateTime:
        // Keeps the raw 64 bits without splitting or checking them.
        return DateTime{in_.ReadUInt64("a DateTime")};
      case PrimitiveType::UInt16:
        return in_.ReadUInt16("a UInt16");
      case PrimitiveType::UInt32:
        return in_.ReadUInt32("a UInt32");
      case PrimitiveType::UInt64:
        return in_.ReadUInt64("a UInt64");
      default:
        break;
    }
    in_.FailHere("primitive type " + std::string(PrimitiveTypeName(type)) + " holds no value");
  }

  // ---- arrays ----

  std::size_t ReadLength(std::string_view what) {
    std::size_t at = in_.Offset();
    std::int32_t length = in_.ReadInt32(what);
    // Has to come before the cast to size_t, which would turn -1 into a huge length and give a
    // misleading message.
    if (length < 0) in_.Fail("negative array length " + std::to_string(length), at);
    if (static_cast<std::size_t>(length) > limits_.maxArrayLength) {
      in_.Fail("array length " + std::to_string(length) + " is over the limit of " +
                   std::to_string(limits_.maxArrayLength),
               at);
    }
    return static_cast<std::size_t>(length);
  }

  // Unboxed elements cannot be compressed, so the bytes left must hold them all.
  void CheckRoomFor(std::size_t count, PrimitiveType type, std::size_t start) {
    // The count is compared with a quotient because count * size could overflow. At 4 bytes each
    // with 3000 left, 3000 / 4 = 750 values fit and 751 fail. The minimum size must not be 0.
    std::size_t size = MinEncodedSize(type);
    if (count > in_.Remaining() / size) {
      in_.Fail("an array of " + std::to_string(count) + " " + std::string(PrimitiveTypeName(type)) +
                   " values needs at least " + std::to_string(count) + " x " +
                   std::to_string(size) + " bytes, only " + std::to_string(in_.Remaining()) +
                   " are left",
               start);
    }
  }

  std::int32_t ReadArraySinglePrimitive(std::size_t start) {
    std::int32_t id = ReadObjectId(RecordType::ArraySinglePrimitive);
    ArrayObject array;
    array.lengths.push_back(static_cast<std::int32_t>(ReadLength("an array length")));
    array.elementType = MemberType::OfPrimitive(ReadValuePrimitiveType());
    auto count = static_cast<std::size_t>(array.lengths[0]);
    // Runs before the id is registered and the elements are reserved, so a short input cannot
    // cause a large allocation.
    CheckRoomFor(count, array.elementType.primitive, start);
    Object& slot = Register(id, RecordType::ArraySinglePrimitive, start);
    CountValues(count, start);
    // Depth 0 will do, since primitive elements never lead to a nested record.
    ReadElements(array, count, id, 0);
    slot.body = std::move(array);
    return id;
  }

  std::int32_t ReadArraySingle(RecordType type, std::size_t start, int depth) {
    std::int32_t id = ReadObjectId(type);
    ArrayObject array;
    array.lengths.push_back(static_cast<std::int32_t>(ReadLength("an array length")));
    // These records carry no element type of their own, so it follows from the record type.
    array.elementType = MemberType::Of(type == RecordType::ArraySingleString ? BinaryType::String
                                                                             : BinaryType::Object);
    auto count = static_cast<std::size_t>(array.lengths[0]);
    Object& slot = Register(id, type, start);
    // The full length is charged even if null runs shorten the encoding, because each null still
    // takes up an element in memory.
    CountValues(count, start);
    ReadElements(array, count, id, depth);
    slot.body = std::move(array);
    return id;
  }

  std::int32_t ReadBinaryArray(std::size_t start, int depth) {
    std::int32_t id = ReadObjectId(RecordType::BinaryArray);
    ArrayObject array;
    // The fields must be read in this order: shape, rank with lengths and any lower bounds, then
    // the element type and its extra data.
    array.shape = ReadArrayShape();
    std::size_t count = ReadDimensions(array);
    array.elementType.kind = ReadBinaryType();
    ReadAdditionalInfo(array.elementType);
    // Other element kinds are left out because a null run may stand for more elements than there
    // are bytes left.
    if (array.elementType.kind == BinaryType::Primitive) {
      CheckRoomFor(count, array.elementType.primitive, start);
    }
    Object& slot = Register(id, RecordType::BinaryArray, start);
    CountValues(count, start);
    ReadElements(array, count, id, depth);
    slot.body = std::move(array);
    return id;
  }

  ArrayShape ReadArrayShape() {
    std::size_t at = in_.Offset();
    std::uint8_t code = in_.ReadByte("an array shape");
    if (code > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
      in_.Fail("unknown array shape " + std::to_string(code), at);
    }
    return static_cast<ArrayShape>(code);
  }

  // Reads rank, lengths and lower bounds; returns the element count.
  std::size_t ReadDimensions(ArrayObject& array) {
    std::size_t at = in_.Offset();
    std::int32_t rank = in_.ReadInt32("an array rank");
    bool rectangular =
        array.shape == ArrayShape::Rectangular || array.shape == ArrayShape::RectangularOffset;
    // Shapes other than the rectangular ones must have rank 1. The upper limit also bounds both
    // loops below.
    if (rank < 1 || rank > limits_.maxArrayRank || (!rectangular && rank != 1)) {
      in_.Fail("rank " + std::to_string(rank) + " for a " +
                   std::string(ArrayShapeName(array.shape)) + " array",
               at);
    }
    std::size_t count = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      std::size_t length = ReadLength("an array length");
      array.lengths.push_back(static_cast<std::int32_t>(length));
      // Tests by division before multiplying, so the product never overflows. With a limit of
      // 1048576, lengths 2048 and 1024 fail, as 2048 > 1048576 / 1024 = 1024. A zero length skips
      // the division and makes the count 0, whatever lengths follow.
      if (length != 0 && count > limits_.maxArrayLength / length) {
        in_.Fail("array dimensions multiply past the limit of " +
                     std::to_string(limits_.maxArrayLength) + " elements",
                 at);
      }
      count *= length;
    }
    if (HasLowerBounds(array.shape)) {
      for (std::int32_t i = 0; i < rank; ++i) {
        std::size_t boundAt = in_.Offset();
        std::int32_t bound = in_.ReadInt32("an array lower bound");
        // Computed in 64 bits so the sum cannot wrap: bound 2147483647 passes with length 1, while
        // length 2 gives 2147483648 and fails. An empty dimension gives bound - 1, which always
        // passes.
        std::int64_t last = std::int64_t{bound} + array.lengths[static_cast<std::size_t>(i)] - 1;
        if (last > std::numeric_limits<std::int32_t>::max()) {
          in_.Fail("lower bound " + std::to_string(bound) + " puts indexes past the Int32 range",
                   boundAt);
        }
        array.lowerBounds.push_back(bound);
      }
    }
    return count;
  }

  // Expects the caller to have charged count to the value budget and, for primitives, to have
  // checked the bytes left, because it reserves space on the strength of both.
  void ReadElements(ArrayObject& array, std::size_t count, std::int32_t id, int depth) {
    const MemberType& type = array.elementType;
    if (type.kind == BinaryType::Primitive) {
      array.elements.reserve(count);
      for (std::size_t i = 0; i < count; ++i)
        array.elements.emplace_back(ReadPrimitive(type.primitive));
      return;
    }
    // Null runs can stand for many elements in few bytes; the value budget bounds the growth.
    array.elements.reserve(std::min(count, in_.Remaining()));
    // Only declared string elements narrow what a slot accepts; other element types are not
    // compared with the records found.
    SlotKind kind = type.kind == BinaryType::String ? SlotKind::StringElement : SlotKind::Element;
    // Runs on the number of elements stored, not on slots read, as one slot can fill several: for
    // length 10, one value and a run of 9 finish in two passes.
    while (array.elements.size() < count) {
      std::size_t at = in_.Offset();
      Slot slot = ReadSlot(kind, depth);
      std::size_t left = count - array.elements.size();
      // Checked before the insert, so the array never grows past its declared length.
      if (slot.nulls > left) {
        in_.Fail("a run of " + std::to_string(slot.nulls) + " nulls overruns the " +
                     std::to_string(left) + " elements left in array " + std::to_string(id),
                 at);
      }
      if (slot.nulls > 0) {
        array.elements.insert(array.elements.end(), slot.nulls, Value{Null{}});
      } else {
        array.elements.push_back(std::move(slot.value));
      }
    }
  }

  // ---- after the end record ----

  void CheckReferences() {
    // Only existence is checked, not whether the target's type suits the slot that refers to it.
    for (const auto& [id, at] : references_) {
      if (!stream_.objects.contains(id)) {
        in_.Fail("reference to object " + std::to_string(id) + ", which the stream never defines",
                 at);
      }
    }
    // The root id follows the header's one-byte type, hence offset 1 in the error. No object can
    // have id 0, so a root id of 0 fails here too.
    if (!stream_.objects.contains(stream_.rootId)) {
      in_.Fail("the header names root object " + std::to_string(stream_.rootId) +
                   ", which the stream never defines",
               1);
    }
  }

  ByteReader in_;
  // Held by reference, so the limits must outlive the reader. The default argument of Decode does,
  // as it lasts until the end of the full call expression.
  const DecodeLimits& limits_;
  Stream stream_;
  // Layouts by the id of the object whose record carried them, for ClassWithId.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
  // Library names by id, for the lookup in LibraryName; the stream's own list keeps them in the
  // order read.
  std::unordered_map<std::int32_t, std::string> libraries_;
  // Every MemberReference read, with its offset, to check once all objects are known.
  std::vector<std::pair<std::int32_t, std::size_t>> references_;
  std::size_t records_ = 0;
  // Never above maxValues; CountValues relies on this for its subtraction.
  std::size_t values_ = 0;
};

}  // namespace

// The boundary where exceptions end: callers get either a complete Stream or an Error, never a
// partly read one. The size is checked first, before any byte is read.
Result<Stream> Decode(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
  if (bytes.size() > limits.maxInputBytes) {
    return Error{"the stream is " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                     std::to_string(limits.maxInputBytes),
                 0};
  }
  // ReadFailure does not derive from std::exception and so needs its own handler. bad_alloc does,
  // and must be caught before the general case. Those two handlers know no position and report
  // offset 0.
  try {
    return StreamReader(bytes, limits).Read();
  } catch (const ReadFailure& failure) {
    return Error{"at byte " + std::to_string(failure.offset) + ": " + failure.message,
                 failure.offset};
  } catch (const std::bad_alloc&) {
    return Error{"out of memory while reading the stream", 0};
  } catch (const std::exception& failure) {
    return Error{std::string("cannot read the stream: ") + failure.what(), 0};
  }
}

}  // namespace nrbf
