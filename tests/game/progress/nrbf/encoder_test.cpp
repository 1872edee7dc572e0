/*
 * Checks the encoder from three sides: its whole output is compared with bytes laid out by hand, a
 * graph is encoded, decoded and encoded again to the same bytes, and graphs that cannot be written
 * must be refused with a telling message. Each test fills its own GraphBuilder and hands the
 * resulting stream to Encode, so no state passes between tests. The ids in a built graph are the
 * test's own, while the ids in the expected bytes are those the encoder gives out, counted from 1
 * as it meets things. A change to record choice, numbering or write order therefore shows up as a
 * byte mismatch.
 */
#include "game/progress/nrbf/encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "game/progress/nrbf/decoder.h"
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

// Builds graphs by hand; ids are handles only.
class GraphBuilder {
 public:
  // With game false the layout has no library, and the expected class record is then 0x04 without
  // a trailing library id instead of 0x05 with one. Objects meant to share a layout are given the
  // same returned pointer.
  std::shared_ptr<const ClassLayout> Layout(std::string name, std::vector<MemberInfo> members,
                                            bool game = true) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = std::move(name);
    if (game) layout->library = std::string(test::kLibrary);
    layout->members = std::move(members);
    return layout;
  }

  // Values pair with the layout's members by position. Nothing is checked here, so a test can
  // build a graph whose values contradict the declared types. Reusing an id replaces the earlier
  // body.
  void Class(std::int32_t id, std::shared_ptr<const ClassLayout> layout, std::vector<Value> values,
             bool valueType = false) {
    ClassObject object;
    object.layout = std::move(layout);
    object.values = std::move(values);
    object.valueType = valueType;
    stream.objects[id].body = std::move(object);
  }

  void String(std::int32_t id, std::string text) {
    stream.objects[id].body = StringObject{std::move(text)};
  }

  // Empty lengths mean one dimension as long as the elements, so three elements give {3}. Lengths
  // passed in are kept as they are, even when they disagree with the element count.
  void Array(std::int32_t id, MemberType elementType, std::vector<Value> elements,
             std::vector<std::int32_t> lengths = {}, ArrayShape shape = ArrayShape::Single) {
    ArrayObject array;
    array.shape = shape;
    array.elementType = std::move(elementType);
    array.lengths =
        lengths.empty() ? std::vector<std::int32_t>{static_cast<std::int32_t>(elements.size())}
                        : lengths;
    array.elements = std::move(elements);
    stream.objects[id].body = std::move(array);
  }

  // Tests that leave rootId alone number their root object 1, since that is the root the encoder
  // then looks for.
  Stream stream;
};

MemberInfo Member(std::string name, MemberType type) { return {std::move(name), std::move(type)}; }

// A failed Encode is reported with its message and yields empty bytes, so the caller's comparison
// fails too instead of reading a result that is not there.
Bytes EncodeOk(const Stream& stream) {
  Result<Bytes> bytes = Encode(stream);
  EXPECT_TRUE(bytes.Ok()) << bytes.GetError().message;
  return bytes.Ok() ? *bytes : Bytes{};
}

// One root touching every placement rule: a string written where first met and referenced after,
// two structs written inside their slots with negative ids (the second reusing the first's layout
// through ClassWithId), a class referenced and written after its owner, a null and a boxed Int16.
TEST(EncoderLayoutTest, PlacesObjectsAsBinaryFormatterDoes) {
  GraphBuilder graph;
  MemberType point = MemberType::OfClass("Point", std::string(test::kLibrary));
  MemberType int32 = MemberType::OfPrimitive(PrimitiveType::Int32);
  auto pointLayout = graph.Layout("Point", {Member("x", int32), Member("y", int32)});
  // Handles are far from the expected ids on purpose of contrast: 100 becomes 1, the library takes
  // 2 from the same count, 200 becomes 3, the structs 300 and 301 become -4 and -5, and 400
  // becomes 6. A struct uses up a number like any other object; only its sign differs.
  graph.stream.rootId = 100;
  graph.Class(100,
              graph.Layout("Scene", {Member("title", MemberType::Of(BinaryType::String)),
                                     Member("alias", MemberType::Of(BinaryType::String)),
                                     Member("a", point), Member("b", point),
                                     Member("next", MemberType::Of(BinaryType::Object)),
                                     Member("none", MemberType::Of(BinaryType::Object)),
                                     Member("boxed", MemberType::Of(BinaryType::Object))}),
              {Ref{200}, Ref{200}, Ref{300}, Ref{301}, Ref{400}, Null{},
               Primitive{std::int16_t{5}}});
  graph.String(200, "Hi");
  // The valueType flag is what puts 300 and 301 inside their slots. Object 400 lacks it, so its
  // slot holds only a reference and its record follows once the root is complete.
  graph.Class(300, pointLayout, {Primitive{1}, Primitive{2}}, true);
  graph.Class(301, pointLayout, {Primitive{3}, Primitive{4}}, true);
  graph.Class(400, graph.Layout("Tag", {Member("n", int32)}),
              {Primitive{7}});

  Bytes expected = Cat({
      test::Header(1), test::GameLibrary(2),
      // Scene, id 1: types String, String, Class, Class, Object x3; Point from library 2 twice
      {0x05}, I32(1), Str(5, "Scene"), I32(7), Str(5, "title"), Str(5, "alias"), Str(1, "a"),
      Str(1, "b"), Str(4, "next"), Str(4, "none"), Str(5, "boxed"),
      {0x01, 0x01, 0x04, 0x04, 0x02, 0x02, 0x02}, Str(5, "Point"), I32(2), Str(5, "Point"), I32(2),
      I32(2),
      {0x06}, I32(3), Str(2, "Hi"),  // title: the string, id 3
      {0x09}, I32(3),                // alias: the same string again
      // a: struct id -4 with its own class record
      {0x05}, I32(-4), Str(5, "Point"), I32(2), Str(1, "x"), Str(1, "y"), {0x00, 0x00, 0x08, 0x08},
      I32(2), I32(1), I32(2),
      {0x01}, I32(-5), I32(-4), I32(3), I32(4),  // b: ClassWithId reusing -4's layout
      {0x09}, I32(6),                            // next: reference, written below
      {0x0A},                                    // none
      {0x08, 0x07, 0x05, 0x00},                  // boxed Int16 5
      // Tag, id 6
      {0x05}, I32(6), Str(3, "Tag"), I32(1), Str(1, "n"), {0x00, 0x08}, I32(2), I32(7),
      test::kEnd,
  });
  EXPECT_EQ(EncodeOk(graph.stream), expected);
}

// Referenced objects go out breadth first, in the order they were first met.
TEST(EncoderLayoutTest, ReferencedObjectsFollowInFirstMetOrder) {
  GraphBuilder graph;
  auto node = graph.Layout("N", {Member("l", MemberType::Of(BinaryType::Object)),
                                 Member("r", MemberType::Of(BinaryType::Object))},
                           false);
  graph.Class(1, node, {Ref{2}, Ref{3}});
  // The root meets 2 and 3 before 2 is written and brings up 4, so the order is 1, 2, 3, 4; going
  // depth first would put 4 ahead of 3. The references back to 1 and 3 add no second record.
  graph.Class(2, node, {Ref{4}, Ref{1}});  // back to the root: a cycle
  graph.Class(3, node, {Null{}, Null{}});
  graph.Class(4, node, {Null{}, Ref{3}});
  Bytes expected = Cat({
      test::Header(1),
      {0x04}, I32(1), Str(1, "N"), I32(2), Str(1, "l"), Str(1, "r"), {0x02, 0x02},
      {0x09}, I32(2), {0x09}, I32(3),
      {0x01}, I32(2), I32(1), {0x09}, I32(4), {0x09}, I32(1),
      {0x01}, I32(3), I32(1), {0x0A}, {0x0A},
      {0x01}, I32(4), I32(1), {0x0A}, {0x09}, I32(3),
      test::kEnd,
  });
  EXPECT_EQ(EncodeOk(graph.stream), expected);
}

// Consecutive nulls in arrays shrink to the shortest null record for their count.
TEST(EncoderLayoutTest, NullRunsInArrays) {
  GraphBuilder graph;
  // null, 1, null x3, 2, null x300
  std::vector<Value> elements(306, Value{Null{}});
  elements[1] = Primitive{1};
  elements[5] = Primitive{2};
  // The runs add up to 1 + 1 + 3 + 1 + 300 = 306 places. Three nulls fit the record with a
  // one-byte count, while 300 is over 255 and needs the one with a four-byte count.
  graph.Array(1, MemberType::Of(BinaryType::Object), elements);
  Bytes expected = Cat({test::Header(1), {0x10}, I32(1), I32(306),
                        {0x0A},                   // one null
                        {0x08, 0x08}, I32(1),     // boxed 1
                        {0x0D, 0x03},             // three nulls
                        {0x08, 0x08}, I32(2),     // boxed 2
                        {0x0E}, I32(300),         // three hundred nulls
                        test::kEnd});
  EXPECT_EQ(EncodeOk(graph.stream), expected);
}

// A struct met in a second slot needs an id that slot can reference, so it gets a positive one.
TEST(EncoderLayoutTest, StructReferencedTwiceGetsAPositiveId) {
  // The struct's record sits in the first slot in both passes, yet its id is -2 or 2 depending on
  // the second slot. The encoder must therefore know of the later reference before it writes the
  // first slot.
  for (bool twice : {false, true}) {
    GraphBuilder graph;
    graph.Class(1,
                graph.Layout("R", {Member("s", MemberType::Of(BinaryType::Object)),
                                   Member("t", MemberType::Of(BinaryType::Object))},
                             false),
                {Ref{5}, twice ? Value{Ref{5}} : Value{Null{}}});
    graph.Class(5, graph.Layout("V", {}, false), {}, true);
    Bytes expected = Cat({test::Header(1), {0x04}, I32(1), Str(1, "R"), I32(2), Str(1, "s"),
                          Str(1, "t"), {0x02, 0x02},
                          {0x04}, I32(twice ? 2 : -2), Str(1, "V"), I32(0),
                          twice ? Cat({{0x09}, I32(2)}) : Bytes{0x0A}, test::kEnd});
    EXPECT_EQ(EncodeOk(graph.stream), expected) << (twice ? "twice" : "once");
    // Confirms that the reader accepts the bytes written by hand, with the negative id as well as
    // the positive one.
    EXPECT_TRUE(Decode(expected).Ok());
  }
}

// Every kind of value and array the format has survives writing and reading, and writing what was
// read gives the same bytes again.
TEST(EncoderRoundTripTest, EveryKindOfValueSurvives) {
  GraphBuilder graph;
  std::vector<MemberInfo> members;
  std::vector<Value> values;
  // The C++ type of each initializer picks the primitive kind, and TypeOf derives the member's
  // declared type from it. Writing 2.5 for 2.5f would test Double twice and Single not at all.
  const Primitive primitives[] = {true,          std::uint8_t{9},       char16_t{0x20AC},
                                  Decimal{"3.25"}, -0.5,                std::int16_t{-7},
                                  std::int32_t{-70000}, -(std::int64_t{1} << 40), std::int8_t{-8},
                                  2.5f,          TimeSpan{-12},         DateTime{42},
                                  std::uint16_t{65000}, std::uint32_t{4000000000u},
                                  std::uint64_t{1} << 63};
  for (const Primitive& primitive : primitives) {
    // The primitives go in first, as p0 to p14, so a member's index equals its index in the array
    // above. The later checks rely on this.
    members.push_back(Member(std::string("p").append(std::to_string(members.size())),
                             MemberType::OfPrimitive(TypeOf(primitive))));
    values.emplace_back(primitive);
  }
  members.push_back(Member("strings", MemberType::Of(BinaryType::StringArray)));
  values.emplace_back(Ref{10});
  members.push_back(Member("grid", MemberType::Of(BinaryType::Object)));
  values.emplace_back(Ref{11});
  members.push_back(Member("jagged", MemberType::Of(BinaryType::Object)));
  values.emplace_back(Ref{12});
  graph.Class(1, graph.Layout("All", members), values);
  graph.String(20, "é and \"quotes\"");
  graph.Array(10, MemberType::Of(BinaryType::String), {Ref{20}, Null{}, Ref{20}});
  graph.Array(11, MemberType::OfPrimitive(PrimitiveType::Double),
              {Primitive{1.0}, Primitive{2.0}, Primitive{3.0}, Primitive{4.0}}, {2, 2},
              ArrayShape::Rectangular);
  // The outer array holds references to whole Int32 arrays, one of them null, so its two lengths
  // count rows and not numbers.
  graph.Array(12, MemberType::OfPrimitiveArray(PrimitiveType::Int32), {Ref{13}, Null{}}, {2},
              ArrayShape::Jagged);
  graph.Array(13, MemberType::OfPrimitive(PrimitiveType::Int32), {Primitive{5}});

  Bytes first = EncodeOk(graph.stream);
  Result<Stream> read = Decode(first);
  ASSERT_TRUE(read.Ok()) << read.GetError().message;
  const ClassObject* root = read->FindClass(read->rootId);
  ASSERT_TRUE(root);
  for (std::size_t i = 0; i < std::size(primitives); ++i) {
    EXPECT_EQ(root->values[i], Value{primitives[i]}) << "member " << i;
  }
  // Fifteen primitives fill indexes 0 to 14 and "strings" takes 15, so this is index 16, "grid".
  // The lookup goes through the id that was read back, because the builder's 11 does not survive
  // encoding.
  EXPECT_EQ(read->Find(std::get<Ref>(root->values[std::size(primitives) + 1]).id)->record,
            RecordType::BinaryArray);
  // The graph read back carries different ids from the built one, so equal bytes show that the
  // output does not depend on the handles. This also covers the arrays and the string, whose
  // contents are not compared one by one.
  EXPECT_EQ(EncodeOk(*read), first);
}

struct EncodeFault {
  // Labels the case in the test output; messagePart need only occur somewhere in the error
  // message. Ids in the message are the graph's own handles, such as 9 in the first case.
  const char* meaning;
  Stream stream;
  std::string messagePart;
};

// Each case has its own builder in its own block, and the stream is copied into the list, so it
// outlives that builder.
std::vector<EncodeFault> EncodeFaults() {
  std::vector<EncodeFault> faults;
  {
    GraphBuilder graph;
    graph.Class(1, graph.Layout("A", {Member("m", MemberType::Of(BinaryType::Object))}), {Ref{9}});
    faults.push_back({"a dangling reference", graph.stream,
                      "object 1 refers to object 9, which is not in the graph"});
  }
  {
    GraphBuilder graph;
    faults.push_back({"no root", graph.stream, "object 1 is not in the graph"});
  }
  {
    GraphBuilder graph;
    // The value 1 would fit an Int32, but the stored type has to match the declared one exactly;
    // nothing is narrowed.
    graph.Class(1, graph.Layout("A", {Member("m", MemberType::OfPrimitive(PrimitiveType::Int32))}),
                {Primitive{std::int64_t{1}}});
    faults.push_back({"an Int64 in an Int32 member", graph.stream,
                      "member 'm' of class 'A': declared Int32 but holds something else"});
  }
  {
    GraphBuilder graph;
    // A Char is written as UTF-8, which has no form for half of a surrogate pair.
    graph.Class(1, graph.Layout("A", {Member("c", MemberType::OfPrimitive(PrimitiveType::Char))}),
                {Primitive{char16_t{0xD800}}});
    faults.push_back({"a lone surrogate", graph.stream, "a Char holds a lone UTF-16 surrogate"});
  }
  {
    GraphBuilder graph;
    graph.Array(1, MemberType::OfPrimitive(PrimitiveType::Int32), {Primitive{1}}, {2});
    faults.push_back({"array lengths and elements that disagree", graph.stream,
                      "do not agree"});
  }
  {
    GraphBuilder graph;
    auto chain = graph.Layout("C", {Member("next", MemberType::Of(BinaryType::Object))}, false);
    // Object 1 is a class and 2 to 70 are structs, each referenced once and so written inside the
    // one before. That nests 69 structs, past the limit of 64. Without the valueType flag they
    // would be written one after another and not nest at all.
    for (std::int32_t id = 1; id <= 70; ++id) {
      graph.Class(id, chain, {id < 70 ? Value{Ref{id + 1}} : Value{Null{}}}, id > 1);
    }
    faults.push_back({"structs nested past what the reader accepts", graph.stream,
                      "structs nest deeper than 64"});
  }
  return faults;
}

TEST(EncoderFaultTest, GraphsThatCannotBeWrittenAreRefused) {
  for (const EncodeFault& fault : EncodeFaults()) {
    SCOPED_TRACE(fault.meaning);
    Result<Bytes> bytes = Encode(fault.stream);
    // Has to be an ASSERT, since the next check reads the error, which exists only on failure. A
    // graph that is wrongly accepted ends the test, and the remaining cases do not run.
    ASSERT_FALSE(bytes.Ok());
    EXPECT_NE(bytes.GetError().message.find(fault.messagePart), std::string::npos)
        << bytes.GetError().message;
  }
}

// clang-format on

}  // namespace
}  // namespace nrbf
