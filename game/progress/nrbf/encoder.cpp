/*
 * Turns an object graph into stream bytes in two passes. The first walks the graph from the root,
 * checks that references resolve and counts the slots that hold each object. The second hands out
 * stream ids and emits records: slots nest strings and structs in place, while other objects join
 * a queue that is drained until empty. Both passes share one set of tables, so the order of calls
 * decides the ids. A failed check throws, and the caller gets an error, not partial bytes.
 */
#include "game/progress/nrbf/encoder.h"

#include <deque>
#include <exception>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "game/progress/nrbf/byte_writer.h"
#include "game/progress/nrbf/decode_limits.h"
#include "game/progress/nrbf/message_text.h"
#include "platform/engine/bit_cast.h"

namespace nrbf {

namespace {

// Thrown inside the writer only; Encode turns it into an Error.
struct WriteFailure {
  // Grows on the way up: WriteClass puts the member and class in front, and Encode adds the final
  // prefix.
  std::string message;
};

[[noreturn]] void Fail(std::string message) { throw WriteFailure{std::move(message)}; }

// What the writer writes, the reader must read back: every bound it holds a stream to holds
// here too, counted the same way, so a graph too large is refused before it reaches a file.
constexpr DecodeLimits kReaderLimits{};
constexpr int kMaxDepth = kReaderLimits.maxDepth;

// Writes one stream and is then spent, since nothing resets the counter, tables or totals. It
// holds the graph by reference, so the graph must outlive it unchanged.
class StreamWriter {
 public:
  explicit StreamWriter(const Stream& stream) : stream_(stream) {}

  // Counting comes first because a struct's id depends on how many slots hold it. The root draws
  // id 1 before the header is written, since the header names it.
  std::vector<std::uint8_t> Write() {
    CountReferences();
    std::int32_t root = Assign(stream_.rootId);
    WriteRecordType(RecordType::SerializedStreamHeader);
    out_.WriteInt32(root);
    out_.WriteInt32(-1);  // BinaryFormatter's header id: no remoting headers
    out_.WriteInt32(1);
    out_.WriteInt32(0);
    WriteTopLevel(stream_.rootId, root);
    // Writing an object may add more to the queue. The loop still ends, because an object is
    // queued at most once, right after it gets its id.
    while (!queue_.empty()) {
      std::int32_t id = queue_.front();
      queue_.pop_front();
      WriteTopLevel(id, assigned_.at(id));
    }
    WriteRecordType(RecordType::MessageEnd);
    std::vector<std::uint8_t> bytes = std::move(out_).Take();
    if (bytes.size() > kReaderLimits.maxInputBytes) {
      Fail("the stream would take " + std::to_string(bytes.size()) +
           " bytes, over the reader's limit of " + std::to_string(kReaderLimits.maxInputBytes));
    }
    return bytes;
  }

 private:
  const Object& Lookup(std::int32_t id) const {
    const Object* object = stream_.Find(id);
    if (!object) Fail("object " + std::to_string(id) + " is not in the graph");
    return *object;
  }

  // Walks the graph from the root once: every reference resolves, and structs referenced from
  // more than one slot are found (they need a positive id so that later slots can point at them).
  void CountReferences() {
    // Breadth first, with the seen set keeping cycles from looping. A slot is counted even when
    // its target was met before, so a struct held by two members ends at 2.
    Lookup(stream_.rootId);
    std::unordered_set<std::int32_t> seen{stream_.rootId};
    std::deque<std::int32_t> pending{stream_.rootId};
    while (!pending.empty()) {
      std::int32_t id = pending.front();
      pending.pop_front();
      const Object& object = Lookup(id);
      const std::vector<Value>* values = nullptr;
      if (const auto* cls = std::get_if<ClassObject>(&object.body)) values = &cls->values;
      if (const auto* array = std::get_if<ArrayObject>(&object.body)) values = &array->elements;
      if (!values) continue;
      for (const Value& value : *values) {
        const Ref* ref = std::get_if<Ref>(&value);
        if (!ref) continue;
        if (!stream_.Find(ref->id)) {
          Fail("object " + std::to_string(id) + " refers to object " + std::to_string(ref->id) +
               ", which is not in the graph");
        }
        ++references_[ref->id];
        if (seen.insert(ref->id).second) pending.push_back(ref->id);
      }
    }
  }

  // The check comes before the increment, so the counter cannot overflow; the largest Int32 is not
  // handed out.
  std::int32_t NextId() {
    if (next_ == std::numeric_limits<std::int32_t>::max()) Fail("too many objects for Int32 ids");
    return next_++;
  }

  // The id is stored before the object's record is written, so a cycle back to the object finds
  // it.
  std::int32_t Assign(std::int32_t graphId) {
    std::int32_t id = NextId();
    assigned_[graphId] = id;
    return id;
  }

  // Starts every record, so the total takes in libraries, null runs and the end marker. Exactly
  // maxRecords records pass.
  void WriteRecordType(RecordType type) {
    if (++records_ > kReaderLimits.maxRecords) {
      Fail("more than " + std::to_string(kReaderLimits.maxRecords) +
           " records, over the reader's limit");
    }
    out_.WriteByte(static_cast<std::uint8_t>(type));
  }

  // Member values and array elements, as the reader counts them.
  void CountValues(std::size_t count) {
    // Compares with the room left, since adding first could wrap. The subtraction cannot go below
    // zero, because values_ never passes the limit.
    if (count > kReaderLimits.maxValues - values_) {
      Fail("more than " + std::to_string(kReaderLimits.maxValues) +
           " values in the stream, over the reader's limit");
    }
    values_ += count;
  }

  void WriteText(std::string_view text) {
    static_assert(kReaderLimits.maxStringBytes <=
                  static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    if (text.size() > kReaderLimits.maxStringBytes) {
      Fail("a string of " + std::to_string(text.size()) + " bytes is over the reader's limit of " +
           std::to_string(kReaderLimits.maxStringBytes));
    }
    out_.WriteString(text);
  }

  // Strings and structs get here only as the root; WriteReference writes them in their first slot
  // and queues the rest.
  void WriteTopLevel(std::int32_t graphId, std::int32_t id) {
    const Object& object = Lookup(graphId);
    if (const auto* cls = std::get_if<ClassObject>(&object.body)) {
      WriteClass(*cls, id, 0);
    } else if (const auto* array = std::get_if<ArrayObject>(&object.body)) {
      WriteArray(*array, id, 0);
    } else {
      WriteStringRecord(std::get<StringObject>(object.body), id);
    }
  }

  // The first call for a name writes a BinaryLibrary record, which must not land inside another
  // record. Callers therefore ask for the library before starting their own, and the later call in
  // WriteAdditionalInfo just finds the id.
  std::int32_t LibraryId(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    std::int32_t id = NextId();
    libraries_.emplace(name, id);
    WriteRecordType(RecordType::BinaryLibrary);
    out_.WriteInt32(id);
    WriteText(name);
    return id;
  }

  void WriteStringRecord(const StringObject& string, std::int32_t id) {
    WriteRecordType(RecordType::BinaryObjectString);
    out_.WriteInt32(id);
    WriteText(string.text);
  }

  // ---- classes ----

  void WriteClass(const ClassObject& object, std::int32_t id, int depth) {
    if (!object.layout) Fail("object " + std::to_string(id) + " has no class layout");
    const ClassLayout& layout = *object.layout;
    if (object.values.size() != layout.members.size()) {
      Fail("class " + QuoteName(layout.name) + " has " + std::to_string(layout.members.size()) +
           " members but " + std::to_string(object.values.size()) + " values");
    }
    // Libraries go out before the first record that names them.
    std::int32_t libraryId = layout.library ? LibraryId(*layout.library) : 0;
    // A typed header names its members' libraries too; writing them now keeps their records out of
    // the middle of that header.
    if (layout.typed) {
      for (const MemberInfo& member : layout.members) {
        if (member.type.kind == BinaryType::Class) LibraryId(member.type.library);
      }
    }
    // ClassWithId points at the object whose record carried the names and types. That id is
    // negative when the object was a struct held by one slot.
    if (std::optional<std::int32_t> metadataId = KnownLayout(layout)) {
      WriteRecordType(RecordType::ClassWithId);
      out_.WriteInt32(id);
      out_.WriteInt32(*metadataId);
    } else {
      WriteClassHeader(layout, id, libraryId);
      // Entered before the values go out, so a struct of the same layout nested in one of them
      // already finds it.
      layoutsByName_[layout.name].emplace_back(&layout, id);
    }
    CountValues(layout.members.size());
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
      const MemberInfo& member = layout.members[i];
      // Prefixes build a path from the outside in, the outer member before the nested one.
      // Catching by reference edits the exception in flight, and the bare throw passes it on.
      try {
        WriteSlot(layout.typed ? &member.type : nullptr, object.values[i], depth);
      } catch (WriteFailure& failure) {
        failure.message = "member " + QuoteName(member.name) + " of class " +
                          QuoteName(layout.name) + ": " + failure.message;
        throw;
      }
    }
  }

  // Layouts can share a name and differ in shape, so the name narrows the search and the shape
  // decides.
  std::optional<std::int32_t> KnownLayout(const ClassLayout& layout) const {
    auto it = layoutsByName_.find(layout.name);
    if (it == layoutsByName_.end()) return std::nullopt;
    for (const auto& [known, id] : it->second) {
      if (known == &layout || known->SameShape(layout)) return id;
    }
    return std::nullopt;
  }

  // The order is fixed: names, type kinds, extra type data, library id. The two type loops cannot
  // be merged, because all the kinds stand ahead of the extra data.
  void WriteClassHeader(const ClassLayout& layout, std::int32_t id, std::int32_t libraryId) {
    bool system = !layout.library;
    if (layout.typed) {
      WriteRecordType(system ? RecordType::SystemClassWithMembersAndTypes
                             : RecordType::ClassWithMembersAndTypes);
    } else {
      WriteRecordType(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
    }
    out_.WriteInt32(id);
    WriteText(layout.name);
    out_.WriteInt32(static_cast<std::int32_t>(layout.members.size()));
    for (const MemberInfo& member : layout.members) WriteText(member.name);
    if (layout.typed) {
      for (const MemberInfo& member : layout.members) {
        out_.WriteByte(static_cast<std::uint8_t>(member.type.kind));
      }
      for (const MemberInfo& member : layout.members) WriteAdditionalInfo(member.type);
    }
    if (!system) out_.WriteInt32(libraryId);
  }

  // Writes what a kind needs beyond its own byte; kinds in the default branch need nothing more.
  void WriteAdditionalInfo(const MemberType& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!IsValueType(type.primitive)) {
          Fail("primitive type " + std::string(PrimitiveTypeName(type.primitive)) +
               " cannot type a value");
        }
        out_.WriteByte(static_cast<std::uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        WriteText(type.className);
        break;
      case BinaryType::Class:
        WriteText(type.className);
        out_.WriteInt32(LibraryId(type.library));
        break;
      default:
        break;
    }
  }

  // ---- slots ----

  // `declared` is null where the record gives no member types.
  void WriteSlot(const MemberType* declared, const Value& value, int depth) {
    // A declared primitive goes out as bare bytes, because the header already gave its type. The
    // match must be exact: an Int64 in an Int32 slot would put eight bytes where four are expected
    // and shift all that follows. Null fails here too.
    if (declared && declared->kind == BinaryType::Primitive) {
      const Primitive* primitive = std::get_if<Primitive>(&value);
      if (!primitive || TypeOf(*primitive) != declared->primitive) {
        Fail("declared " + std::string(PrimitiveTypeName(declared->primitive)) +
             " but holds something else");
      }
      WritePrimitive(*primitive);
      return;
    }
    if (std::holds_alternative<Null>(value)) {
      WriteRecordType(RecordType::ObjectNull);
    } else if (const Primitive* primitive = std::get_if<Primitive>(&value)) {
      WriteRecordType(RecordType::MemberPrimitiveTyped);
      out_.WriteByte(static_cast<std::uint8_t>(TypeOf(*primitive)));
      WritePrimitive(*primitive);
    } else {
      WriteReference(std::get<Ref>(value).id, depth);
    }
  }

  void WriteReference(std::int32_t graphId, int depth) {
    auto known = assigned_.find(graphId);
    if (known != assigned_.end()) {
      WriteMemberReference(known->second);
      return;
    }
    const Object& object = Lookup(graphId);
    if (const auto* string = std::get_if<StringObject>(&object.body)) {
      WriteStringRecord(*string, Assign(graphId));
      return;
    }
    const auto* cls = std::get_if<ClassObject>(&object.body);
    if (cls && cls->valueType) {
      // Nested structs recurse through WriteClass, WriteSlot and this method, so the limit also
      // bounds the stack. Queued objects start again at depth 0.
      if (depth + 1 > kMaxDepth) Fail("structs nest deeper than " + std::to_string(kMaxDepth));
      // BinaryFormatter gives a struct a negative id, which nothing may reference; one that is
      // referenced again needs a real id.
      std::int32_t id = Assign(graphId);
      // The number is spent either way: a struct held once that draws 3 becomes -3, and the next
      // id is 4. A struct that also refers to itself counts 2, so it keeps 3 and its inner slot
      // can point there.
      if (references_[graphId] <= 1) assigned_[graphId] = id = -id;
      WriteClass(*cls, id, depth + 1);
      return;
    }
    // With its id assigned, the object takes the branch at the top next time and is not queued
    // again.
    WriteMemberReference(Assign(graphId));
    queue_.push_back(graphId);
  }

  void WriteMemberReference(std::int32_t id) {
    WriteRecordType(RecordType::MemberReference);
    out_.WriteInt32(id);
  }

  void WritePrimitive(const Primitive& primitive) {
    std::visit([this](const auto& value) { WriteUnboxed(value); }, primitive);
  }

  // Floating types must be tested before the size branches, where a cast would convert the number
  // instead of keeping its bits. Signed integers do keep theirs there: an Int32 of -1 goes out as
  // 0xFFFFFFFF.
  template <class T>
  void WriteUnboxed(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      out_.WriteByte(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, char16_t>) {
      // Half of a surrogate pair has no UTF-8 form, and a Char has room for just one unit.
      if (value >= 0xD800 && value <= 0xDFFF) Fail("a Char holds a lone UTF-16 surrogate");
      out_.WriteChar(value);
    } else if constexpr (std::is_same_v<T, Decimal>) {
      WriteText(value.text);
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      out_.WriteUInt64(static_cast<std::uint64_t>(value.ticks));
    } else if constexpr (std::is_same_v<T, DateTime>) {
      out_.WriteUInt64(value.ticksAndKind);
    } else if constexpr (std::is_same_v<T, float>) {
      out_.WriteUInt32(engine::BitCast<std::uint32_t>(value));
    } else if constexpr (std::is_same_v<T, double>) {
      out_.WriteUInt64(engine::BitCast<std::uint64_t>(value));
    } else if constexpr (sizeof(T) == 1) {
      out_.WriteByte(static_cast<std::uint8_t>(value));
    } else if constexpr (sizeof(T) == 2) {
      out_.WriteUInt16(static_cast<std::uint16_t>(value));
    } else if constexpr (sizeof(T) == 4) {
      out_.WriteUInt32(static_cast<std::uint32_t>(value));
    } else {
      out_.WriteUInt64(static_cast<std::uint64_t>(value));
    }
  }

  // ---- arrays ----

  void WriteArray(const ArrayObject& array, std::int32_t id, int depth) {
    // The shape check must run first: the limit check casts lengths to unsigned and relies on the
    // negative ones being gone.
    CheckArrayShape(array, id);
    CheckArrayLimits(array, id);
    bool single = array.shape == ArrayShape::Single && array.lengths.size() == 1;
    BinaryType kind = array.elementType.kind;
    if (single && kind == BinaryType::Primitive) {
      WriteRecordType(RecordType::ArraySinglePrimitive);
      out_.WriteInt32(id);
      out_.WriteInt32(array.lengths[0]);
      WriteAdditionalInfo(array.elementType);
    } else if (single && (kind == BinaryType::String || kind == BinaryType::Object)) {
      WriteRecordType(kind == BinaryType::String ? RecordType::ArraySingleString
                                                 : RecordType::ArraySingleObject);
      out_.WriteInt32(id);
      out_.WriteInt32(array.lengths[0]);
    } else {
      WriteBinaryArrayHeader(array, id);
    }
    WriteElements(array, depth);
  }

  void CheckArrayShape(const ArrayObject& array, std::int32_t id) const {
    // With 6 elements, lengths 2 and 3 take count through 1, 2 and 6, a match. Lengths 4 and 2
    // reach 4, then 4 > 6 / 2 caps it at 7, which cannot match. A zero length skips the division
    // and makes the product 0.
    std::size_t count = 1;
    for (std::int32_t length : array.lengths) {
      if (length < 0) Fail("array " + std::to_string(id) + " has a negative length");
      auto size = static_cast<std::size_t>(length);
      // Capped at one past the element count so a huge product cannot wrap into a match.
      count = (size != 0 && count > array.elements.size() / size) ? array.elements.size() + 1
                                                                  : count * size;
    }
    std::size_t bounds = HasLowerBounds(array.shape) ? array.lengths.size() : 0;
    if (array.lengths.empty() || array.lowerBounds.size() != bounds ||
        count != array.elements.size()) {
      Fail("array " + std::to_string(id) + ": its lengths, lower bounds and " +
           std::to_string(array.elements.size()) + " elements do not agree");
    }
  }

  // Lengths that pass one by one can still multiply past the limit, so the element count is
  // checked as well.
  void CheckArrayLimits(const ArrayObject& array, std::int32_t id) {
    if (array.lengths.size() > static_cast<std::size_t>(kReaderLimits.maxArrayRank)) {
      Fail("array " + std::to_string(id) + " has more dimensions than the reader's limit of " +
           std::to_string(kReaderLimits.maxArrayRank));
    }
    for (std::int32_t length : array.lengths) {
      if (static_cast<std::size_t>(length) > kReaderLimits.maxArrayLength) {
        Fail("array " + std::to_string(id) + " has a length of " + std::to_string(length) +
             ", over the reader's limit of " + std::to_string(kReaderLimits.maxArrayLength));
      }
    }
    // The shape check above made the element count the product of the lengths.
    if (array.elements.size() > kReaderLimits.maxArrayLength) {
      Fail("array " + std::to_string(id) + " has " + std::to_string(array.elements.size()) +
           " elements, over the reader's limit of " + std::to_string(kReaderLimits.maxArrayLength));
    }
    CountValues(array.elements.size());
  }

  void WriteBinaryArrayHeader(const ArrayObject& array, std::int32_t id) {
    if (array.elementType.kind == BinaryType::Class) LibraryId(array.elementType.library);
    WriteRecordType(RecordType::BinaryArray);
    out_.WriteInt32(id);
    out_.WriteByte(static_cast<std::uint8_t>(array.shape));
    out_.WriteInt32(static_cast<std::int32_t>(array.lengths.size()));
    for (std::int32_t length : array.lengths) out_.WriteInt32(length);
    for (std::int32_t bound : array.lowerBounds) out_.WriteInt32(bound);
    out_.WriteByte(static_cast<std::uint8_t>(array.elementType.kind));
    WriteAdditionalInfo(array.elementType);
  }

  // Nulls are held back and counted, so the run is flushed before each written slot and after the
  // loop: null, null, 5, null gives a run of 2, the 5, then a run of 1. A null among primitives
  // goes to WriteSlot, which refuses it.
  void WriteElements(const ArrayObject& array, int depth) {
    std::size_t nulls = 0;
    for (const Value& element : array.elements) {
      if (std::holds_alternative<Null>(element) &&
          array.elementType.kind != BinaryType::Primitive) {
        ++nulls;
        continue;
      }
      WriteNullRun(nulls);
      nulls = 0;
      WriteSlot(&array.elementType, element, depth);
    }
    WriteNullRun(nulls);
  }

  // Consecutive null elements go out as one record, the shortest that holds the count.
  void WriteNullRun(std::size_t count) {
    if (count == 0) return;
    if (count == 1) {
      WriteRecordType(RecordType::ObjectNull);
    } else if (count < 256) {
      // The count is one byte here, so 255 is the longest run; 256 takes the Int32 form.
      WriteRecordType(RecordType::ObjectNullMultiple256);
      out_.WriteByte(static_cast<std::uint8_t>(count));
    } else {
      WriteRecordType(RecordType::ObjectNullMultiple);
      out_.WriteInt32(static_cast<std::int32_t>(count));
    }
  }

  const Stream& stream_;
  ByteWriter out_;
  std::int32_t next_ = 1;
  // Graph id to stream id, for every object given one so far.
  std::unordered_map<std::int32_t, std::int32_t> assigned_;
  // How many slots hold each object; complete before the first record, and read for structs.
  std::unordered_map<std::int32_t, int> references_;
  std::unordered_map<std::string, std::int32_t> libraries_;
  // Layouts already written with a class record, by class name, with that record's object id.
  std::unordered_map<std::string, std::vector<std::pair<const ClassLayout*, std::int32_t>>>
      layoutsByName_;
  // Graph ids that have a stream id but whose record is still to be written.
  std::deque<std::int32_t> queue_;
  std::size_t records_ = 0;
  std::size_t values_ = 0;
};

}  // namespace

// A refused graph and running out of memory become an Error; other exceptions pass through to the
// caller.
Result<std::vector<std::uint8_t>> Encode(const Stream& stream) {
  try {
    return StreamWriter(stream).Write();
  } catch (const WriteFailure& failure) {
    return Error{"cannot write the stream: " + failure.message, 0};
  } catch (const std::bad_alloc&) {
    return Error{"out of memory while writing the stream", 0};
  }
}

}  // namespace nrbf
