#pragma once
// The in-memory form of a stream: an object graph keyed by object id. The reader fills it from
// bytes (keeping a few notes on how the bytes were laid out, for the dump); the writer turns any
// such graph into bytes the way .NET's BinaryFormatter lays them out.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/progress/nrbf/primitive.h"
#include "game/progress/nrbf/record_type.h"

namespace nrbf {

// How a member slot or an array element is declared, numbered as on the wire.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

std::string_view BinaryTypeName(BinaryType type);
std::string_view ArrayShapeName(ArrayShape shape);
bool HasLowerBounds(ArrayShape shape);

struct MemberType {
  BinaryType kind = BinaryType::Object;
  // Only for Primitive and PrimitiveArray.
  PrimitiveType primitive = PrimitiveType::Int32;
  // Only for SystemClass and Class.
  std::string className;
  // Only for Class: the full name of the library that holds the class.
  std::string library;

  static MemberType Of(BinaryType kind);
  static MemberType OfPrimitive(PrimitiveType primitive);
  static MemberType OfPrimitiveArray(PrimitiveType primitive);
  static MemberType OfSystemClass(std::string className);
  static MemberType OfClass(std::string className, std::string library);

  bool operator==(const MemberType&) const = default;
};

struct MemberInfo {
  std::string name;
  MemberType type;
  bool operator==(const MemberInfo&) const = default;
};

// What a class record carries besides the values; objects of one class share it.
struct ClassLayout {
  std::string name;
  // Absent for classes of the platform's core library, which need no library record.
  std::optional<std::string> library;
  // False for the record kinds that name members without their types.
  bool typed = true;
  std::vector<MemberInfo> members;
  // The library record's id as read; the writer gives out its own.
  std::int32_t libraryId = 0;

  std::optional<std::size_t> IndexOf(std::string_view member) const;
  // Same class as far as the writer's layout reuse is concerned; read ids do not count.
  bool SameShape(const ClassLayout& other) const;
};

struct Null {
  bool operator==(const Null&) const = default;
};

struct Ref {
  std::int32_t id = 0;
  // Set by the reader when the referenced record sat in this very slot rather than being
  // referenced from it. The writer decides placement itself and ignores this.
  bool inlined = false;
  bool operator==(const Ref&) const = default;
};

using Value = std::variant<Null, Primitive, Ref>;

struct ClassObject {
  std::shared_ptr<const ClassLayout> layout;
  // One per layout member, in layout order.
  std::vector<Value> values;
  // Written inside the slot that first holds it, as .NET writes structs; otherwise the slot holds
  // a reference and the object follows later at the top level.
  bool valueType = false;
  // As read: the object whose record carried the layout when this one came as a ClassWithId.
  std::int32_t metadataId = 0;

  const Value* Find(std::string_view member) const;
};

struct ArrayObject {
  ArrayShape shape = ArrayShape::Single;
  std::vector<std::int32_t> lengths;
  // Only for the offset shapes; one per dimension.
  std::vector<std::int32_t> lowerBounds;
  MemberType elementType;
  // All elements, last dimension fastest.
  std::vector<Value> elements;
};

struct StringObject {
  std::string text;  // UTF-8 as stored
};

struct Object {
  // The record the reader met it in; none for objects built in code. The writer chooses records
  // itself and ignores this.
  std::optional<RecordType> record;
  std::variant<ClassObject, ArrayObject, StringObject> body;
};

struct Library {
  std::int32_t id = 0;
  std::string name;
};

struct Stream {
  std::int32_t rootId = 1;
  std::int32_t headerId = -1;
  std::map<std::int32_t, Object> objects;
  // As read, for the dump: top-level object ids and library records in stream order.
  std::vector<std::int32_t> topLevel;
  std::vector<Library> libraries;

  const Object* Find(std::int32_t id) const;
  const ClassObject* FindClass(std::int32_t id) const;
  const ArrayObject* FindArray(std::int32_t id) const;
  const StringObject* FindString(std::int32_t id) const;
};

}  // namespace nrbf
