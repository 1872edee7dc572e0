/*
 * Builds the type descriptions of an object graph and looks things up in it. A Stream finds an
 * object by id and narrows it to a class, array or string; a ClassObject then turns a member name
 * into a position through its layout and returns the value there. A failed lookup gives a null
 * pointer or nullopt, so callers have to test the result.
 */
#include "game/progress/nrbf/object_model.h"

#include <utility>

namespace nrbf {

std::string_view BinaryTypeName(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive:
      return "Primitive";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::SystemClass:
      return "SystemClass";
    case BinaryType::Class:
      return "Class";
    case BinaryType::ObjectArray:
      return "ObjectArray";
    case BinaryType::StringArray:
      return "StringArray";
    case BinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  // Reached only when the enum holds a number outside 0 to 7. With no default case, compilers can
  // warn when a new enumerator is left out.
  return "Unknown";
}

std::string_view ArrayShapeName(ArrayShape shape) {
  switch (shape) {
    case ArrayShape::Single:
      return "Single";
    case ArrayShape::Jagged:
      return "Jagged";
    case ArrayShape::Rectangular:
      return "Rectangular";
    case ArrayShape::SingleOffset:
      return "SingleOffset";
    case ArrayShape::JaggedOffset:
      return "JaggedOffset";
    case ArrayShape::RectangularOffset:
      return "RectangularOffset";
  }
  return "Unknown";
}

bool HasLowerBounds(ArrayShape shape) {
  return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
         shape == ArrayShape::RectangularOffset;
}

// Fields the kind does not use keep their defaults. Equality compares them too, so a stray value
// there would make two equal types differ.
MemberType MemberType::Of(BinaryType kind) {
  MemberType type;
  type.kind = kind;
  return type;
}

MemberType MemberType::OfPrimitive(PrimitiveType primitive) {
  MemberType type = Of(BinaryType::Primitive);
  type.primitive = primitive;
  return type;
}

MemberType MemberType::OfPrimitiveArray(PrimitiveType primitive) {
  MemberType type = Of(BinaryType::PrimitiveArray);
  type.primitive = primitive;
  return type;
}

MemberType MemberType::OfSystemClass(std::string className) {
  MemberType type = Of(BinaryType::SystemClass);
  type.className = std::move(className);
  return type;
}

MemberType MemberType::OfClass(std::string className, std::string library) {
  MemberType type = Of(BinaryType::Class);
  type.className = std::move(className);
  type.library = std::move(library);
  return type;
}

// With duplicate names the first one wins.
std::optional<std::size_t> ClassLayout::IndexOf(std::string_view member) const {
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == member) return i;
  }
  return std::nullopt;
}

// Members compare in order, with their types, so the same names in another order are another
// shape.
bool ClassLayout::SameShape(const ClassLayout& other) const {
  return name == other.name && library == other.library && typed == other.typed &&
         members == other.members;
}

// Null when there is no layout, no such member, or fewer values than the layout has members. A
// member that holds Null still gives a valid pointer.
const Value* ClassObject::Find(std::string_view member) const {
  if (!layout) return nullptr;
  std::optional<std::size_t> index = layout->IndexOf(member);
  if (!index || *index >= values.size()) return nullptr;
  return &values[*index];
}

const Object* Stream::Find(std::int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

// Null both for an unknown id and for an object of another kind; callers that must tell these
// apart use Find.
const ClassObject* Stream::FindClass(std::int32_t id) const {
  const Object* object = Find(id);
  return object ? std::get_if<ClassObject>(&object->body) : nullptr;
}

const ArrayObject* Stream::FindArray(std::int32_t id) const {
  const Object* object = Find(id);
  return object ? std::get_if<ArrayObject>(&object->body) : nullptr;
}

const StringObject* Stream::FindString(std::int32_t id) const {
  const Object* object = Find(id);
  return object ? std::get_if<StringObject>(&object->body) : nullptr;
}

}  // namespace nrbf
