/*
 * Turns an object graph into indented JSON text. The dumper writes the header and the libraries,
 * then walks the top-level records; classes and arrays hand their slots to one shared method,
 * which prints plain values, nested records or references. A set of printed ids, kept for the
 * whole run, stops repeats and cycles. The overload that takes bytes decodes them first and then
 * follows the same path.
 */
#include "game/progress/nrbf/json_dump.h"

#include <type_traits>
#include <unordered_set>

#include "game/progress/nrbf/decoder.h"
#include "game/progress/nrbf/json_writer.h"

namespace nrbf {

namespace {

// The kind sits in the top two bits, above 62 bits of ticks; the values 2 and 3 both read as
// Local.
std::string_view DateTimeKind(std::uint64_t ticksAndKind) {
  switch (ticksAndKind >> 62) {
    case 0:
      return "Unspecified";
    case 1:
      return "Utc";
    default:
      return "Local";
  }
}

class Dumper {
 public:
  explicit Dumper(const Stream& stream) : stream_(stream) {}

  // Uses up the dumper: the text is moved out at the end, so it runs once, on a temporary.
  std::string Run() && {
    json_.BeginObject();
    json_.Key("header");
    json_.BeginObject();
    Field("rootId", stream_.rootId);
    Field("headerId", stream_.headerId);
    // The version numbers are constants, not read from the graph.
    Field("majorVersion", 1);
    Field("minorVersion", 0);
    json_.EndObject();
    json_.Key("libraries");
    json_.BeginArray();
    for (const Library& library : stream_.libraries) {
      json_.BeginObject();
      Field("id", library.id);
      json_.Key("name");
      json_.String(library.name);
      json_.EndObject();
    }
    json_.EndArray();
    json_.Key("records");
    json_.BeginArray();
    for (std::int32_t id : TopLevel()) Record(id, 0);
    json_.EndArray();
    json_.EndObject();
    return std::move(json_).Take() + "\n";
  }

 private:
  // A graph built in code has no stream order; its objects show in id order.
  std::vector<std::int32_t> TopLevel() const {
    if (!stream_.topLevel.empty()) return stream_.topLevel;
    std::vector<std::int32_t> ids;
    for (const auto& [id, object] : stream_.objects) ids.push_back(id);
    return ids;
  }

  void Field(std::string_view key, std::int64_t value) {
    json_.Key(key);
    json_.Int(value);
  }

  void Text(std::string_view key, std::string_view value) {
    json_.Key(key);
    json_.String(value);
  }

  void Record(std::int32_t id, int depth) {
    const Object& object = stream_.objects.at(id);
    // Marked before the body is printed, so a record that leads back to itself through its slots
    // ends in a reference instead of endless recursion.
    printed_.insert(id);
    json_.BeginObject();
    if (object.record) Text("record", RecordTypeName(*object.record));
    Field("id", id);
    if (const auto* cls = std::get_if<ClassObject>(&object.body)) {
      Class(*cls, depth);
    } else if (const auto* array = std::get_if<ArrayObject>(&object.body)) {
      Array(*array, depth);
    } else {
      Text("value", std::get<StringObject>(object.body).text);
    }
    json_.EndObject();
  }

  void Class(const ClassObject& object, int depth) {
    // Zero stands for no id, and the key is then left out; libraryId below works the same way.
    if (object.metadataId != 0) Field("metadataId", object.metadataId);
    if (!object.layout) return;
    const ClassLayout& layout = *object.layout;
    Text("class", layout.name);
    if (layout.library) {
      Text("library", *layout.library);
      if (layout.libraryId != 0) Field("libraryId", layout.libraryId);
    }
    json_.Key("members");
    json_.BeginArray();
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
      const MemberInfo& member = layout.members[i];
      json_.BeginObject();
      Text("name", member.name);
      if (layout.typed) Type(member.type);
      json_.Key("value");
      // A declared primitive type was printed just above, so the value can stand bare. Without one
      // the value has to show its own type.
      bool unboxed = layout.typed && member.type.kind == BinaryType::Primitive;
      // A key must be followed by a value, so a member that has none shows null and the JSON stays
      // well formed.
      if (i < object.values.size()) {
        Slot(object.values[i], unboxed, depth);
      } else {
        json_.Null();
      }
      json_.EndObject();
    }
    json_.EndArray();
  }

  // Array element types get their own key names so they cannot be taken for the array's.
  void Type(const MemberType& type, bool element = false) {
    Text(element ? "elementKind" : "kind", BinaryTypeName(type.kind));
    if (type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray) {
      Text(element ? "elementPrimitive" : "primitive", PrimitiveTypeName(type.primitive));
    }
    if (type.kind == BinaryType::SystemClass || type.kind == BinaryType::Class) {
      Text(element ? "elementClass" : "class", type.className);
    }
    if (type.kind == BinaryType::Class) Text(element ? "elementLibrary" : "library", type.library);
  }

  void Array(const ArrayObject& array, int depth) {
    Text("shape", ArrayShapeName(array.shape));
    json_.Key("lengths");
    Ints(array.lengths);
    if (!array.lowerBounds.empty()) {
      json_.Key("lowerBounds");
      Ints(array.lowerBounds);
    }
    Type(array.elementType, true);
    json_.Key("elements");
    json_.BeginArray();
    bool unboxed = array.elementType.kind == BinaryType::Primitive;
    for (const Value& element : array.elements) Slot(element, unboxed, depth);
    json_.EndArray();
  }

  void Ints(const std::vector<std::int32_t>& values) {
    json_.BeginArray();
    for (std::int32_t value : values) json_.Int(value);
    json_.EndArray();
  }

  // A boxed primitive becomes an object with record, primitive and value keys, so its type shows
  // even where no declaration gives it.
  void Slot(const Value& value, bool unboxed, int depth) {
    if (std::holds_alternative<Null>(value)) {
      json_.Null();
    } else if (const auto* primitive = std::get_if<Primitive>(&value)) {
      if (unboxed) {
        Bare(*primitive);
        return;
      }
      json_.BeginObject();
      Text("record", RecordTypeName(RecordType::MemberPrimitiveTyped));
      Text("primitive", PrimitiveTypeName(TypeOf(*primitive)));
      json_.Key("value");
      Bare(*primitive);
      json_.EndObject();
    } else {
      Reference(std::get<Ref>(value), depth);
    }
  }

  // A record that sat in this slot is shown here, once; any other mention is a reference.
  void Reference(const Ref& ref, int depth) {
    // A record nests only if it sat in this slot, the depth limit is not reached, it has not been
    // printed and the graph holds it. Otherwise object 7 shows as an object whose one key, ref, is
    // 7.
    bool showHere = ref.inlined && depth < kMaxDepth && !printed_.contains(ref.id) &&
                    stream_.objects.contains(ref.id);
    if (showHere) {
      Record(ref.id, depth + 1);
      return;
    }
    json_.BeginObject();
    Field("ref", ref.id);
    json_.EndObject();
  }

  void Bare(const Primitive& primitive) {
    std::visit([this](const auto& value) { BareValue(value); }, primitive);
  }

  // UInt64 has its own branch because a cast to Int64 would turn values from 2^63 up negative; the
  // remaining integer types fit. Char has to come before the last branch, which would print it as
  // a number.
  template <class T>
  void BareValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      json_.Bool(value);
    } else if constexpr (std::is_same_v<T, char16_t>) {
      json_.String(Utf8(value));
    } else if constexpr (std::is_same_v<T, Decimal>) {
      json_.String(value.text);
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      json_.BeginObject();
      Field("ticks", value.ticks);
      json_.EndObject();
    } else if constexpr (std::is_same_v<T, DateTime>) {
      json_.BeginObject();
      // The mask drops the kind bits: 0x4000000000000005 gives ticks 5, and its top bits give kind
      // 1, Utc.
      Field("ticks",
            static_cast<std::int64_t>(value.ticksAndKind & ((std::uint64_t{1} << 62) - 1)));
      Text("kind", DateTimeKind(value.ticksAndKind));
      json_.EndObject();
    } else if constexpr (std::is_same_v<T, float>) {
      json_.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
      json_.Double(value);
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
      json_.UInt(value);
    } else {
      json_.Int(static_cast<std::int64_t>(value));
    }
  }

  // One UTF-16 unit needs three bytes at most. 0x00E9 takes the middle branch, where 0xC0 | 0x03
  // and 0x80 | 0x29 give the bytes C3 A9.
  static std::string Utf8(char16_t unit) {
    std::uint32_t code = unit;
    std::string text;
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      // A lone surrogate is not UTF-8; the writer's escaping shows it as U+FFFD.
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
  }

  // Bounds the recursion from Record through the slots and back; deeper records show as
  // references.
  static constexpr int kMaxDepth = DecodeLimits{}.maxDepth;

  const Stream& stream_;
  JsonWriter json_;
  std::unordered_set<std::int32_t> printed_;
};

}  // namespace

std::string DumpJson(const Stream& stream) { return Dumper(stream).Run(); }

// Decoding finishes before any printing starts, so a decoding error comes back without partial
// JSON.
Result<std::string> DumpJson(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
  Result<Stream> stream = Decode(bytes, limits);
  if (!stream) return stream.GetError();
  return DumpJson(*stream);
}

}  // namespace nrbf
