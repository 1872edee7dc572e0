#include "game/progress/nrbf/decoder.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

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

Stream DecodeOk(const Bytes& bytes) {
  Result<Stream> stream = Decode(bytes);
  EXPECT_TRUE(stream.Ok()) << stream.GetError().message;
  return stream.Ok() ? std::move(stream).Value() : Stream{};
}

Primitive PrimitiveAt(const Stream& stream, std::int32_t id, std::size_t member) {
  const ClassObject* object = stream.FindClass(id);
  if (!object || member >= object->values.size()) return Primitive{false};
  const auto* primitive = std::get_if<Primitive>(&object->values[member]);
  return primitive ? *primitive : Primitive{false};
}

// One typed member "v" of every primitive type, unboxed, in a class "P".
struct PrimitiveCase {
  const char* meaning;
  std::uint8_t typeCode;
  Bytes valueBytes;
  Primitive expected;
};

TEST(DecoderPrimitiveTest, EveryPrimitiveTypeReadsUnboxed) {
  const PrimitiveCase cases[] = {
      {"Boolean true", 0x01, {0x01}, true},
      {"Byte 200", 0x02, {0xC8}, std::uint8_t{200}},
      {"Char 'A'", 0x03, {0x41}, char16_t{u'A'}},
      {"Char U+00E9 as two UTF-8 bytes", 0x03, {0xC3, 0xA9}, char16_t{0xE9}},
      {"Char U+20AC as three UTF-8 bytes", 0x03, {0xE2, 0x82, 0xAC}, char16_t{0x20AC}},
      {"Decimal \"-1.50\"", 0x05, Str(5, "-1.50"), Decimal{"-1.50"}},
      {"Double 1.5", 0x06, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, 1.5},
      {"Int16 -2", 0x07, {0xFE, 0xFF}, std::int16_t{-2}},
      {"Int32 -2", 0x08, {0xFE, 0xFF, 0xFF, 0xFF}, std::int32_t{-2}},
      {"Int64 2^32", 0x09, {0, 0, 0, 0, 1, 0, 0, 0}, std::int64_t{1} << 32},
      {"SByte -1", 0x0A, {0xFF}, std::int8_t{-1}},
      {"Single 1.0", 0x0B, {0x00, 0x00, 0x80, 0x3F}, 1.0f},
      {"TimeSpan 10 ticks", 0x0C, {10, 0, 0, 0, 0, 0, 0, 0}, TimeSpan{10}},
      {"DateTime UTC, 5 ticks", 0x0D, {5, 0, 0, 0, 0, 0, 0, 0x40},
       DateTime{(std::uint64_t{1} << 62) | 5}},
      {"UInt16 65535", 0x0E, {0xFF, 0xFF}, std::uint16_t{65535}},
      {"UInt32 2^31", 0x0F, {0, 0, 0, 0x80}, std::uint32_t{1} << 31},
      {"UInt64 max", 0x10, Bytes(8, 0xFF), ~std::uint64_t{0}},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.meaning);
    // SystemClassWithMembersAndTypes id 1 "P", one Primitive member "v" of the case's type.
    Bytes bytes = Cat({test::Header(), {0x04}, I32(1), Str(1, "P"), I32(1), Str(1, "v"),
                       {0x00, c.typeCode}, c.valueBytes, test::kEnd});
    Stream stream = DecodeOk(bytes);
    EXPECT_EQ(PrimitiveAt(stream, 1, 0), c.expected);
  }
}

// Boxed primitives (MemberPrimitiveTyped) in an Object member carry their own type byte.
TEST(DecoderPrimitiveTest, BoxedPrimitiveInObjectMember) {
  Bytes bytes = Cat({test::Header(), {0x04}, I32(1), Str(1, "P"), I32(1), Str(1, "v"), {0x02},
                     {0x08, 0x07}, {0x34, 0x12}, test::kEnd});  // MemberPrimitiveTyped Int16
  Stream stream = DecodeOk(bytes);
  EXPECT_EQ(PrimitiveAt(stream, 1, 0), Primitive{std::int16_t{0x1234}});
}

// A root "Pair" with two struct members of class "Point" written inline; the second reuses the
// first's layout through ClassWithId. Struct ids are negative, as BinaryFormatter writes them.
TEST(DecoderLayoutTest, ClassWithIdReusesAnEarlierLayout) {
  Bytes bytes = Cat({
      test::Header(), test::GameLibrary(),
      // ClassWithMembersAndTypes id 1 "Pair": first, second, both Class "Point" from library 2
      {0x05}, I32(1), Str(4, "Pair"), I32(2), Str(5, "first"), Str(6, "second"), {0x04, 0x04},
      Str(5, "Point"), I32(2), Str(5, "Point"), I32(2), I32(2),
      // first: ClassWithMembersAndTypes id -3 "Point" {x, y: Int32} = (1, 2)
      {0x05}, I32(-3), Str(5, "Point"), I32(2), Str(1, "x"), Str(1, "y"), {0x00, 0x00, 0x08, 0x08},
      I32(2), I32(1), I32(2),
      // second: ClassWithId id -4 reusing object -3's layout = (3, 4)
      {0x01}, I32(-4), I32(-3), I32(3), I32(4),
      test::kEnd,
  });
  Stream stream = DecodeOk(bytes);
  const ClassObject* first = stream.FindClass(-3);
  const ClassObject* second = stream.FindClass(-4);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->layout, second->layout);
  EXPECT_TRUE(second->valueType);
  EXPECT_EQ(second->metadataId, -3);
  EXPECT_EQ(stream.Find(-4)->record, RecordType::ClassWithId);
  EXPECT_EQ(PrimitiveAt(stream, -4, 1), Primitive{4});
  const ClassObject* pair = stream.FindClass(1);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->values[1], (Value{Ref{-4, true}}));
}

// An object array of 7 places: two nulls in one run, a boxed Int32, a string, a run of two nulls
// written as ObjectNullMultiple, and a reference forward to a string defined after the array.
TEST(DecoderLayoutTest, ObjectArrayWithNullRunsAndForwardReference) {
  Bytes bytes = Cat({
      test::Header(),
      {0x10}, I32(1), I32(7),           // ArraySingleObject id 1, 7 elements
      {0x0D, 0x02},                     // ObjectNullMultiple256: 2 nulls
      {0x08, 0x08}, I32(42),            // MemberPrimitiveTyped Int32 42
      {0x06}, I32(2), Str(3, "cat"),    // BinaryObjectString id 2
      {0x0E}, I32(2),                   // ObjectNullMultiple: 2 nulls
      {0x09}, I32(3),                   // MemberReference to id 3, defined below
      {0x06}, I32(3), Str(3, "dog"),    // top-level BinaryObjectString id 3
      test::kEnd,
  });
  Stream stream = DecodeOk(bytes);
  const ArrayObject* array = stream.FindArray(1);
  ASSERT_TRUE(array);
  ASSERT_EQ(array->elements.size(), 7u);
  EXPECT_EQ(array->elements[0], Value{Null{}});
  EXPECT_EQ(array->elements[1], Value{Null{}});
  EXPECT_EQ(array->elements[2], Value{Primitive{42}});
  EXPECT_EQ(array->elements[3], (Value{Ref{2, true}}));
  EXPECT_EQ(array->elements[5], Value{Null{}});
  EXPECT_EQ(array->elements[6], (Value{Ref{3, false}}));
  EXPECT_EQ(stream.FindString(3)->text, "dog");
  EXPECT_EQ(stream.topLevel, (std::vector<std::int32_t>{1, 3}));
}

// A null run in a class covers that many consecutive members.
TEST(DecoderLayoutTest, NullRunAcrossClassMembers) {
  Bytes bytes = Cat({test::Header(), {0x04}, I32(1), Str(1, "S"), I32(3), Str(1, "a"), Str(1, "b"),
                     Str(1, "c"), {0x01, 0x01, 0x01},  // three String members
                     {0x0D, 0x02},                    // a and b null
                     {0x06}, I32(2), Str(2, "hi"),    // c inline string id 2
                     test::kEnd});
  Stream stream = DecodeOk(bytes);
  const ClassObject* object = stream.FindClass(1);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->values[0], Value{Null{}});
  EXPECT_EQ(object->values[1], Value{Null{}});
  EXPECT_EQ(object->values[2], (Value{Ref{2, true}}));
}

TEST(DecoderLayoutTest, StringArrayAndLibraryBeforeANestedRecord) {
  Bytes bytes = Cat({
      test::Header(),
      {0x11}, I32(1), I32(3),                 // ArraySingleString id 1, 3 elements
      {0x06}, I32(2), Str(1, "a"),            // "a"
      {0x0A},                                 // null
      {0x09}, I32(2),                         // "a" again by reference
      {0x10}, I32(3), I32(1),                 // ArraySingleObject id 3, 1 element
      {0x0C}, I32(4), Str(3, "Lib"),          // a library just before the record that needs it
      {0x03}, I32(5), Str(1, "K"), I32(0), I32(4),  // ClassWithMembers id 5, no members
      test::kEnd,
  });
  Stream stream = DecodeOk(bytes);
  const ArrayObject* strings = stream.FindArray(1);
  ASSERT_TRUE(strings);
  EXPECT_EQ(strings->elementType.kind, BinaryType::String);
  EXPECT_EQ(strings->elements[2], (Value{Ref{2, false}}));
  const ClassObject* k = stream.FindClass(5);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->layout->library, std::optional<std::string>("Lib"));
  EXPECT_EQ(stream.topLevel, (std::vector<std::int32_t>{1, 3}));
}

// A 2 x 3 rectangular Int16 array with lower bounds 1 and -1 (RectangularOffset).
TEST(DecoderLayoutTest, RectangularArrayWithLowerBounds) {
  Bytes bytes = Cat({test::Header(),
                     {0x07}, I32(1), {0x05},  // BinaryArray id 1, RectangularOffset
                     I32(2), I32(2), I32(3),  // rank 2, lengths 2 and 3
                     I32(1), I32(-1),         // lower bounds
                     {0x00, 0x07},            // Primitive Int16
                     {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}, test::kEnd});
  Stream stream = DecodeOk(bytes);
  const ArrayObject* array = stream.FindArray(1);
  ASSERT_TRUE(array);
  EXPECT_EQ(array->shape, ArrayShape::RectangularOffset);
  EXPECT_EQ(array->lengths, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(array->lowerBounds, (std::vector<std::int32_t>{1, -1}));
  ASSERT_EQ(array->elements.size(), 6u);
  EXPECT_EQ(array->elements[5], Value{Primitive{std::int16_t{6}}});
}

// A jagged array of class elements (BinaryArray Jagged, element type Class) referencing forward.
TEST(DecoderLayoutTest, BinaryArrayOfClassElements) {
  Bytes bytes = Cat({test::Header(), test::GameLibrary(), {0x07}, I32(1), {0x01}, I32(1), I32(2),
                     {0x04}, Str(1, "C"), I32(2),  // element type Class "C" from library 2
                     {0x09}, I32(3), {0x0A},       // a reference, then a null
                     {0x05}, I32(3), Str(1, "C"), I32(0), I32(2), test::kEnd});
  Stream stream = DecodeOk(bytes);
  const ArrayObject* array = stream.FindArray(1);
  ASSERT_TRUE(array);
  EXPECT_EQ(array->elementType, MemberType::OfClass("C", std::string(test::kLibrary)));
  EXPECT_EQ(array->elements[0], (Value{Ref{3, false}}));
}

// Objects may refer to each other in a ring; the reader only records the references.
TEST(DecoderLayoutTest, ReferenceCycleIsAValidGraph) {
  Bytes node = Cat({Str(4, "Node"), I32(1), Str(4, "next"), {0x02}});  // one Object member
  Bytes bytes = Cat({test::Header(), {0x04}, I32(1), node, {0x09}, I32(2),  // 1 -> 2
                     {0x04}, I32(2), node, {0x09}, I32(1),                  // 2 -> 1
                     test::kEnd});
  Stream stream = DecodeOk(bytes);
  EXPECT_EQ(stream.FindClass(2)->values[0], (Value{Ref{1, false}}));
}

// clang-format on

}  // namespace
}  // namespace nrbf
