#include "game/progress/nrbf/surrogates.h"

#include <gtest/gtest.h>

#include "game/progress/nrbf/decoder.h"
#include "game/progress/nrbf/encoder.h"
#include "tests/game/progress/nrbf/wire_bytes.h"

namespace nrbf {
namespace {

// Streams here are laid out by hand, a record or a field per line with its meaning beside it;
// the formatter would undo that.
// clang-format off

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

// A class "Holder" whose one member is the value, as a struct written in its slot.
template <class T>
Stream HolderOf(const T& value) {
  Stream stream;
  auto holder = std::make_shared<ClassLayout>();
  holder->name = "Holder";
  holder->library = std::string(kGameLibrary);
  holder->members = {{"v", MemberType::OfClass(std::string(Surrogate<T>::kClassName),
                                               std::string(kGameLibrary))}};
  ClassObject root;
  root.layout = std::move(holder);
  root.values = {Ref{2}};
  stream.objects[1].body = std::move(root);
  stream.objects[2].body = ToSurrogate(value);
  return stream;
}

TEST(SurrogatesTest, Vector3IsAStructOfThreeSingles) {
  Result<Bytes> bytes = Encode(HolderOf(Vector3{1.0f, -2.0f, 0.5f}));
  ASSERT_TRUE(bytes.Ok()) << bytes.GetError().message;
  Bytes expected = Cat({
      test::Header(), test::GameLibrary(),
      {0x05}, I32(1), Str(6, "Holder"), I32(1), Str(1, "v"), {0x04}, Str(15, "Pawpath.Vector3"),
      I32(2), I32(2),
      // the struct, id -3: members x, y, z, each Primitive Single; library 2
      {0x05}, I32(-3), Str(15, "Pawpath.Vector3"), I32(3), Str(1, "x"), Str(1, "y"), Str(1, "z"),
      {0x00, 0x00, 0x00, 0x0B, 0x0B, 0x0B}, I32(2),
      {0x00, 0x00, 0x80, 0x3F},  // 1.0
      {0x00, 0x00, 0x00, 0xC0},  // -2.0
      {0x00, 0x00, 0x00, 0x3F},  // 0.5
      test::kEnd,
  });
  EXPECT_EQ(*bytes, expected);
}

template <class T>
void ExpectRoundTrip(const T& value) {
  Result<Bytes> bytes = Encode(HolderOf(value));
  ASSERT_TRUE(bytes.Ok()) << bytes.GetError().message;
  Result<Stream> stream = Decode(*bytes);
  ASSERT_TRUE(stream.Ok()) << stream.GetError().message;
  const auto& holder = std::get<ClassObject>(stream->objects.at(stream->rootId).body);
  const ClassObject* inner = stream->FindClass(std::get<Ref>(holder.values[0]).id);
  ASSERT_TRUE(inner);
  Result<T> back = FromSurrogate<T>(*inner);
  ASSERT_TRUE(back.Ok()) << back.GetError().message;
  EXPECT_EQ(*back, value);
}

TEST(SurrogatesTest, AllFiveReadBackByName) {
  ExpectRoundTrip(Vector2{3, 4});
  ExpectRoundTrip(Vector3{1, 2, 3});
  ExpectRoundTrip(Vector4{1, 2, 3, 4});
  ExpectRoundTrip(Color{0.25f, 0.5f, 0.75f, 1});
  ExpectRoundTrip(Quaternion{0, 0, 0.7071f, 0.7071f});
}

// Members are found by name, so their order in the stream does not matter; a missing or
// non-Single member is an error.
TEST(SurrogatesTest, ReadsByNameAndChecksTypes) {
  auto layout = std::make_shared<ClassLayout>();
  layout->name = "Pawpath.Vector2";
  layout->members = {{"y", MemberType::OfPrimitive(PrimitiveType::Single)},
                     {"x", MemberType::OfPrimitive(PrimitiveType::Single)}};
  ClassObject swapped{layout, {Primitive{2.0f}, Primitive{1.0f}}};
  EXPECT_EQ(*FromSurrogate<Vector2>(swapped), (Vector2{1, 2}));

  ClassObject wrongType{layout, {Primitive{2.0}, Primitive{1.0f}}};
  EXPECT_EQ(FromSurrogate<Vector2>(wrongType).GetError().message,
            "Pawpath.Vector2 has no Single member 'y'");
  EXPECT_FALSE(FromSurrogate<Vector3>(swapped).Ok());
}

// clang-format on

}  // namespace
}  // namespace nrbf
