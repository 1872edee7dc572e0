// Damaged and hostile streams: each must come back as an Error that says what is wrong, never
// as a crash, a hang or a huge allocation.

#include <gtest/gtest.h>

#include <string>

#include "game/progress/nrbf/decoder.h"
#include "game/progress/nrbf/json_dump.h"
#include "game/progress/nrbf/records.h"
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

struct HostileCase {
  const char* meaning;
  Bytes bytes;
  std::string messagePart;
};

// SystemClassWithMembersAndTypes id `id` "S" with one Object member, followed by `value`.
Bytes OneObjectMember(std::int32_t id, Bytes value) {
  // The record ends at the member type byte 0x02, so the value's bytes go straight into the slot.
  // With an empty value the slot stays open and the next record in the stream fills it, which
  // NestedStructs relies on.
  return Cat({{0x04}, I32(id), Str(1, "S"), I32(1), Str(1, "m"), {0x02}, value});
}

// The header names object 1 as root, so the records passed in have to define object 1 unless its
// absence is the point. Rows that need another start or end use Cat directly.
Bytes Wrapped(Bytes records) { return Cat({test::Header(), records, test::kEnd}); }

std::vector<HostileCase> HostileCases() {
  // String lengths carry seven bits per byte, lowest first: FF FF 03 is 127 + 127 x 128 + 3 x
  // 16384 = 65535, and 80 80 80 04 is 4 x 2097152 = 8388608. The 5 bytes left in the huge
  // primitive array are its one Int32 and the MessageEnd byte. Three dimensions of 1024 multiply
  // to 1073741824, which still fits an Int32, so that row tests the cap and not wraparound. A
  // lower bound of 2147483647 with length 2 would need index 2147483648.
  return {
      {"empty input", {}, "stream ends inside the header record"},
      {"no header record", Cat({{0x0B}}), "does not start with a SerializedStreamHeader"},
      {"format version 2.0",
       Cat({{0x00}, I32(1), I32(-1), I32(2), I32(0), test::kEnd}), "format version 2.0 is not 1.0"},
      {"no MessageEnd", Cat({test::Header(), test::Int32Array(1, {})}),
       "stream ends inside a record type"},
      {"bytes after MessageEnd", Cat({Wrapped(test::Int32Array(1, {})), {0x00, 0x00}}),
       "2 bytes follow the MessageEnd record"},
      {"root never defined", Wrapped(test::Int32Array(2, {})),
       "the header names root object 1, which the stream never defines"},
      {"object id 0", Wrapped(test::Int32Array(0, {})), "object id 0"},
      {"duplicate object id", Wrapped(Cat({test::Int32Array(1, {}), {0x06}, I32(1), Str(1, "x")})),
       "object id 1 is used twice"},
      {"an inline record reusing its owner's id",
       Wrapped(OneObjectMember(1, Cat({{0x06}, I32(1), Str(1, "x")}))),
       "object id 1 is used twice"},
      {"reference never resolved", Wrapped(OneObjectMember(1, Cat({{0x09}, I32(9)}))),
       "reference to object 9, which the stream never defines"},
      {"reference to id 0", Wrapped(OneObjectMember(1, Cat({{0x09}, I32(0)}))),
       "only positive ids can be referenced"},
      {"reference to a negative id", Wrapped(OneObjectMember(1, Cat({{0x09}, I32(-3)}))),
       "only positive ids can be referenced"},
      {"library id 0", Wrapped(Cat({{0x0C}, I32(0), Str(1, "L"), test::Int32Array(1, {})})),
       "library id 0"},
      {"duplicate library id",
       Wrapped(Cat({{0x0C}, I32(2), Str(1, "L"), {0x0C}, I32(2), Str(1, "M"),
                    test::Int32Array(1, {})})),
       "library id 2 is used twice"},
      {"class naming an undefined library",
       Wrapped(Cat({{0x05}, I32(1), Str(1, "C"), I32(0), I32(7)})),
       "library id 7 has no BinaryLibrary record before it"},
      {"ClassWithId with no earlier layout", Wrapped(Cat({{0x01}, I32(1), I32(5)})),
       "reuses the layout of object 5, which no earlier class record defines"},
      {"ClassWithId pointing at an array", Wrapped(Cat({test::Int32Array(2, {}), {0x01}, I32(1),
                                                        I32(2)})),
       "reuses the layout of object 2"},
      {"unknown record type", Wrapped(Cat({{0x63}})), "unknown record type 99"},
      {"remoting record", Wrapped(Cat({{0x15}})), "remoting record MethodCall is not supported"},
      {"a second header", Cat({test::Header(), test::Header()}),
       "a second SerializedStreamHeader record"},
      {"MemberReference at the top level", Wrapped(Cat({{0x09}, I32(1)})),
       "a MemberReference record cannot stand at the top level"},
      {"MessageEnd as a member value", Wrapped(OneObjectMember(1, {0x0B})),
       "a MessageEnd record cannot stand in a member value"},
      {"a class inside a string array",
       Wrapped(Cat({{0x11}, I32(1), I32(1), {0x03}, I32(2), Str(1, "K"), I32(0), I32(2)})),
       "cannot stand in an array element"},
      {"huge primitive array length",
       Wrapped(Cat({{0x0F}, I32(1), I32(1000000), {0x08}, I32(5)})),
       "needs at least 1000000 x 4 bytes, only 5 are left"},
      {"array length past the cap", Wrapped(Cat({{0x10}, I32(1), I32(0x7FFFFFFF)})),
       "array length 2147483647 is over the limit"},
      {"negative array length", Wrapped(Cat({{0x10}, I32(1), I32(-1)})),
       "negative array length -1"},
      {"huge null run against the value budget",
       Wrapped(Cat({{0x10}, I32(1), I32(1000000), {0x0E}, I32(1000000)})),
       "more than 262144 values in the stream"},
      {"rectangular dimensions that multiply past the cap",
       Wrapped(Cat({{0x07}, I32(1), {0x02}, I32(3), I32(1024), I32(1024), I32(1024)})),
       "array dimensions multiply past the limit"},
      {"rank 2 for a Single array", Wrapped(Cat({{0x07}, I32(1), {0x00}, I32(2)})),
       "rank 2 for a Single array"},
      {"lower bound overflowing Int32",
       Wrapped(Cat({{0x07}, I32(1), {0x03}, I32(1), I32(2), I32(0x7FFFFFFF)})),
       "puts indexes past the Int32 range"},
      {"string longer than the stream", Wrapped(Cat({{0x06}, I32(1), {0xFF, 0xFF, 0x03}})),
       "stream ends inside a string value: 65535 bytes needed"},
      {"string over the length cap", Wrapped(Cat({{0x06}, I32(1), {0x80, 0x80, 0x80, 0x04}})),
       "is 8388608 bytes long, over the limit"},
      {"length prefix over five bytes",
       Wrapped(Cat({{0x06}, I32(1), {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}})), "too big"},
      {"member count beyond the bytes left",
       Wrapped(Cat({{0x04}, I32(1), Str(1, "C"), I32(100000)})),
       "claims 100000 members, more than the"},
      {"negative member count", Wrapped(Cat({{0x04}, I32(1), Str(1, "C"), I32(-5)})),
       "claims -5 members"},
      {"unknown member type", Wrapped(Cat({{0x04}, I32(1), Str(1, "C"), I32(1), Str(1, "m"),
                                           {0x08}})),
       "unknown member type 8"},
      {"String as a primitive member type",
       Wrapped(Cat({{0x04}, I32(1), Str(1, "C"), I32(1), Str(1, "m"), {0x00, 0x12}})),
       "primitive type 18 cannot type a value"},
      {"null run of zero", Wrapped(OneObjectMember(1, {0x0D, 0x00})), "a null run of 0"},
      {"null run past the class's members", Wrapped(OneObjectMember(1, {0x0D, 0x02})),
       "a run of 2 nulls overruns the 1 members left"},
      {"null run past the array's end", Wrapped(Cat({{0x10}, I32(1), I32(2), {0x0D, 0x03}})),
       "a run of 3 nulls overruns the 2 elements left in array 1"},
      {"null run over a primitive member",
       Wrapped(Cat({{0x04}, I32(1), Str(1, "C"), I32(2), Str(1, "a"), Str(1, "b"),
                    {0x02, 0x00, 0x08}, {0x0D, 0x02}})),
       "a null run covers a primitive member"},
      {"Char as a four-byte UTF-8 sequence",
       Wrapped(Cat({{0x04}, I32(1), Str(1, "C"), I32(1), Str(1, "c"), {0x00, 0x03},
                    {0xF0, 0x9F, 0x98, 0xBA}})),
       "bad UTF-8 lead byte in a Char"},
      {"Char encoding a surrogate",
       Wrapped(Cat({{0x04}, I32(1), Str(1, "C"), I32(1), Str(1, "c"), {0x00, 0x03},
                    {0xED, 0xA0, 0x80}})),
       "bad UTF-8 sequence in a Char"},
  };
}

// Runs each row through both entry points. DumpJson has to fail with exactly the text Decode
// gives, so the dump cannot drift into wording or leniency of its own.
TEST(HostileInputTest, EachFaultIsReportedClearly) {
  for (const HostileCase& hostile : HostileCases()) {
    SCOPED_TRACE(hostile.meaning);
    Result<Stream> stream = Decode(hostile.bytes);
    // The next check reads the error, so there must be one. A failure here ends the whole test,
    // and the rows after it are not run.
    ASSERT_FALSE(stream.Ok());
    EXPECT_NE(stream.GetError().message.find(hostile.messagePart), std::string::npos)
        << stream.GetError().message;
    Result<std::string> dump = DumpJson(hostile.bytes);
    ASSERT_FALSE(dump.Ok());
    EXPECT_EQ(dump.GetError().message, stream.GetError().message);
  }
}

TEST(HostileInputTest, ErrorsNameTheMemberAndTheOffset) {
  // PlayerData cut inside the second member's value.
  Bytes bytes = EncodePlayerData({250, 3});
  // The stream ends with the four bytes of the second Int32 and the one-byte MessageEnd. Dropping
  // three bytes removes MessageEnd and half of the value.
  bytes.resize(bytes.size() - 3);
  Result<Stream> stream = Decode(bytes);
  ASSERT_FALSE(stream.Ok());
  // The size is already the shortened one, so two before it is where the value starts. The error
  // points there, not at the end of the input.
  EXPECT_EQ(stream.GetError().offset, bytes.size() - 2);
  EXPECT_EQ(stream.GetError().message,
            "at byte " + std::to_string(bytes.size() - 2) +
                ": member 'selectCharacterIndex' of class 'PlayerData' (object 1): stream ends "
                "inside an Int32: 4 bytes needed, 2 left");
}

// Every proper prefix of a valid stream is an error, whatever byte it stops at.
// Names in messages come from the file: control bytes are escaped and long names cut short.
TEST(HostileInputTest, NamesInMessagesAreEscapedAndShortened) {
  // The escape sequence is 5 bytes, which makes the name 205 bytes long. Str only takes lengths
  // below 128, so the prefix is spelled by hand: CD 01 is 77 + 1 x 128 = 205.
  std::string name = "\x1b[31m" + std::string(200, 'N');
  Bytes bytes = Cat({test::Header(), {0x04}, I32(1), {0xCD, 0x01} /* 205 */, Bytes(name.begin(), name.end()),
                     I32(1), Str(1, "m"), {0x00, 0x08}, {0x01, 0x02}});  // a truncated Int32
  Result<Stream> stream = Decode(bytes);
  ASSERT_FALSE(stream.Ok());
  // The name is cut before escaping is counted: 5 characters of escape sequence and 75 of the
  // letter N make 80. The ESC byte counts once although it prints as four characters.
  EXPECT_NE(stream.GetError().message.find("of class '\\x1b[31m" + std::string(75, 'N') + "…'"),
            std::string::npos)
      << stream.GetError().message;
}

// Cuts run from length 0 to one byte short of the whole, where only MessageEnd is missing. Each
// full stream must decode first, or the failures would prove nothing about the cut.
TEST(HostileInputTest, TruncationAtEveryOffsetIsAnError) {
  Int32List list;
  for (int i = 0; i < 6; ++i) list.Add(i);
  const Bytes streams[] = {EncodePlayerData({1, 2}), EncodeLevelData({3, list}),
                           EncodeShopData({list})};
  for (const Bytes& full : streams) {
    ASSERT_TRUE(Decode(full).Ok());
    for (std::size_t length = 0; length < full.size(); ++length) {
      Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
      Result<Stream> stream = Decode(cut);
      ASSERT_FALSE(stream.Ok()) << "prefix of " << length << " bytes";
      // The offset may equal the length, when the input runs out exactly there, but may not point
      // past it.
      EXPECT_LE(stream.GetError().offset, length);
    }
  }
}

// Structs nested inside structs: one level past the cap is refused, without deep recursion.
Bytes NestedStructs(int levels) {
  Bytes bytes = test::Header();
  for (int i = 0; i < levels; ++i) {
    Bytes level = OneObjectMember(i + 1, {});
    bytes.insert(bytes.end(), level.begin(), level.end());
  }
  // Each struct fills the open slot of the one before, so a single null closes any depth. For two
  // levels the stream is struct 1, struct 2, null, MessageEnd. Pass at least 1 level, since object
  // 1 is the root the header names.
  return Cat({bytes, {0x0A}, test::kEnd});
}

TEST(HostileInputTest, NestingDepthIsBounded) {
  DecodeLimits limits;
  // The outermost struct is nested in nothing, so the default cap of 64 admits 65 structs and
  // refuses 66. The message checked below spells out that default and has to change with it.
  EXPECT_TRUE(Decode(NestedStructs(limits.maxDepth + 1), limits).Ok());
  Result<Stream> tooDeep = Decode(NestedStructs(limits.maxDepth + 2), limits);
  ASSERT_FALSE(tooDeep.Ok());
  EXPECT_NE(tooDeep.GetError().message.find("records nest deeper than 64"), std::string::npos);
  // At 14 bytes a struct this is about 1.4 million bytes under default limits. Only the failure is
  // checked, not which limit causes it; recursion without a bound could exhaust the stack here.
  EXPECT_FALSE(Decode(NestedStructs(100000)).Ok());
}

// Each limit is tightened in its own DecodeLimits while the other fields keep their defaults, so
// one limit cannot hide another.
TEST(HostileInputTest, LimitsAreTheCallersToTighten) {
  Bytes level = EncodeLevelData({});
  DecodeLimits records;
  records.maxRecords = 5;
  EXPECT_NE(Decode(level, records).GetError().message.find("more than 5 records"),
            std::string::npos);
  DecodeLimits strings;
  // 100 leaves room for the game's 62-byte library name, so the list's 126-byte class name is the
  // string that gets reported.
  strings.maxStringBytes = 100;
  EXPECT_NE(Decode(level, strings).GetError().message.find("is 126 bytes long"), std::string::npos);
  DecodeLimits input;
  // The header record alone takes 17 bytes, so the input is over this limit whatever follows.
  input.maxInputBytes = 10;
  EXPECT_NE(Decode(level, input).GetError().message.find("over the limit of 10"),
            std::string::npos);
}

// clang-format on

}  // namespace
}  // namespace nrbf
