#pragma once
// The five engine value types that streams carry through surrogates: each is written as a struct
// (a class object written inside its owner) whose members are Single floats named after its
// components, and read back by those names. The codec keeps its own plain copies of the types so
// that it needs nothing from the engine; callers convert.

#include <array>
#include <string_view>
#include <utility>

#include "game/progress/nrbf/object_model.h"
#include "game/progress/nrbf/records.h"
#include "game/progress/nrbf/result.h"

namespace nrbf {

struct Vector2 {
  float x = 0, y = 0;
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;
};

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color&) const = default;
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Quaternion&) const = default;
};

// Class name and members, in order, of each surrogate.
template <class T>
struct Surrogate;

template <>
struct Surrogate<Vector2> {
  static constexpr std::string_view kClassName = "Pawpath.Vector2";
  static constexpr std::array kMembers = {std::pair{"x", &Vector2::x}, std::pair{"y", &Vector2::y}};
};

template <>
struct Surrogate<Vector3> {
  static constexpr std::string_view kClassName = "Pawpath.Vector3";
  static constexpr std::array kMembers = {std::pair{"x", &Vector3::x}, std::pair{"y", &Vector3::y},
                                          std::pair{"z", &Vector3::z}};
};

template <>
struct Surrogate<Vector4> {
  static constexpr std::string_view kClassName = "Pawpath.Vector4";
  static constexpr std::array kMembers = {std::pair{"x", &Vector4::x}, std::pair{"y", &Vector4::y},
                                          std::pair{"z", &Vector4::z}, std::pair{"w", &Vector4::w}};
};

template <>
struct Surrogate<Color> {
  static constexpr std::string_view kClassName = "Pawpath.Color";
  static constexpr std::array kMembers = {std::pair{"r", &Color::r}, std::pair{"g", &Color::g},
                                          std::pair{"b", &Color::b}, std::pair{"a", &Color::a}};
};

template <>
struct Surrogate<Quaternion> {
  static constexpr std::string_view kClassName = "Pawpath.Quaternion";
  static constexpr std::array kMembers = {
      std::pair{"x", &Quaternion::x}, std::pair{"y", &Quaternion::y},
      std::pair{"z", &Quaternion::z}, std::pair{"w", &Quaternion::w}};
};

// A struct object for the value, from the game's library, ready to put in a graph.
template <class T>
ClassObject ToSurrogate(const T& value) {
  auto layout = std::make_shared<ClassLayout>();
  layout->name = Surrogate<T>::kClassName;
  layout->library = std::string(kGameLibrary);
  ClassObject object;
  for (const auto& [name, field] : Surrogate<T>::kMembers) {
    layout->members.push_back({name, MemberType::OfPrimitive(PrimitiveType::Single)});
    object.values.emplace_back(Primitive{value.*field});
  }
  object.layout = std::move(layout);
  object.valueType = true;
  return object;
}

// Reads the members back by name, as floats; the class must be the surrogate's, from any library.
template <class T>
Result<T> FromSurrogate(const ClassObject& object) {
  std::string_view className = Surrogate<T>::kClassName;
  if (!object.layout || object.layout->name != className) {
    return Error{"not a " + std::string(className) + " object", 0};
  }
  T value;
  for (const auto& [name, field] : Surrogate<T>::kMembers) {
    const Value* member = object.Find(name);
    const Primitive* primitive = member ? std::get_if<Primitive>(member) : nullptr;
    const float* number = primitive ? std::get_if<float>(primitive) : nullptr;
    if (!number) {
      return Error{std::string(className) + " has no Single member '" + name + "'", 0};
    }
    value.*field = *number;
  }
  return value;
}

}  // namespace nrbf
