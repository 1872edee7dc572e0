/*
 * Holds the typed records PlayerData, LevelData and ShopData to the exact bytes BinaryFormatter
 * writes, and checks what they accept and refuse when reading. The golden functions spell out one
 * expected stream per type, and the encode and decode tests share them. The layout tests feed
 * other valid arrangements of the LevelData stream and expect the same record back, then write it
 * again both from the record and from the generic Stream graph. The mismatch tests pass in streams
 * with the wrong shape and look for a telling part of the error message.
 */
#include "game/progress/nrbf/records.h"

#include <gtest/gtest.h>

#include <string>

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

// Builds the list by appending, so its capacity and version are those a running game would have:
// five values give capacity 8 and version 5.
Int32List ListOf(std::initializer_list<std::int32_t> values) {
  Int32List list;
  for (std::int32_t value : values) list.Add(value);
  return list;
}

// PlayerData{coin 250, selectCharacterIndex 3}, every byte as BinaryFormatter writes it.
Bytes PlayerGolden() {
  // The order is fixed by the format: class name, member count, all member names, one type byte
  // per member, then the extra type information, the library id and only then the values in member
  // order. Int32s are little-endian, so 250 is FA 00 00 00. Numbers are written as raw bytes here
  // so that the expected stream does not lean on the I32 helper.
  return Cat({
      // SerializedStreamHeader: root id 1, header id -1, version 1.0
      {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
       0x00, 0x00},
      // BinaryLibrary id 2: the game's library, named by 62 bytes
      {0x0C, 0x02, 0x00, 0x00, 0x00},
      Str(62, test::kLibrary),
      // ClassWithMembersAndTypes, object id 1, "PlayerData", 2 members
      {0x05, 0x01, 0x00, 0x00, 0x00},
      Str(10, "PlayerData"),
      {0x02, 0x00, 0x00, 0x00},
      Str(4, "coin"),
      Str(20, "selectCharacterIndex"),
      // member types Primitive, Primitive; both Int32; library id 2
      {0x00, 0x00, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00},
      // values: coin 250, selectCharacterIndex 3
      {0xFA, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00},
      // MessageEnd
      {0x0B},
  });
}

// LevelData{selectedIndexLevel 2, levelUnlocked 0..4 by five appends}: list capacity 8, version 5.
Bytes LevelGolden() {
  // Objects are written after the one that refers to them, so both references point forward:
  // LevelData names object 3, the list, and the list names object 4, its array. The library has
  // taken id 2, which is why the list does not get it. The type bytes 00 03 come first for both
  // members, followed by their extra information in the same order: 08 for the Int32, then the
  // class name for the list.
  return Cat({
      // header, root 1; BinaryLibrary id 2
      {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
       0x00, 0x00},
      {0x0C, 0x02, 0x00, 0x00, 0x00},
      Str(62, test::kLibrary),
      // ClassWithMembersAndTypes id 1 "LevelData", 2 members
      {0x05, 0x01, 0x00, 0x00, 0x00},
      Str(9, "LevelData"),
      {0x02, 0x00, 0x00, 0x00},
      Str(18, "selectedIndexLevel"),
      Str(13, "levelUnlocked"),
      // types Primitive, SystemClass; Int32; the list's class name (126 bytes); library 2
      {0x00, 0x03, 0x08},
      Str(126, test::kList),
      {0x02, 0x00, 0x00, 0x00},
      // selectedIndexLevel 2; levelUnlocked: MemberReference to object 3
      {0x02, 0x00, 0x00, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00},
      // SystemClassWithMembersAndTypes id 3, the list class, 3 members
      {0x04, 0x03, 0x00, 0x00, 0x00},
      Str(126, test::kList),
      {0x03, 0x00, 0x00, 0x00},
      Str(6, "_items"),
      Str(5, "_size"),
      Str(8, "_version"),
      // types PrimitiveArray, Primitive, Primitive; all Int32
      {0x07, 0x00, 0x00, 0x08, 0x08, 0x08},
      // _items: MemberReference to object 4; _size 5; _version 5
      {0x09, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00},
      // ArraySinglePrimitive id 4, length 8, Int32: 0 1 2 3 4 then three unused zeros
      {0x0F, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08},
      I32(0), I32(1), I32(2), I32(3), I32(4), I32(0), I32(0), I32(0),
      {0x0B},
  });
}

// A new player's ShopData: empty list, capacity 0, version 0.
Bytes ShopGolden() {
  // An empty list still has a backing array on the wire: a record of length 0, not a null.
  // ListRecord takes the list's id, the array's id, the size and the version, so the list is
  // object 3, points at object 4 and has both counters at zero.
  return Cat({
      test::Header(),
      test::GameLibrary(),
      // ClassWithMembersAndTypes id 1 "ShopData", 1 member of type SystemClass (the list), lib 2
      {0x05}, I32(1), Str(8, "ShopData"), I32(1), Str(26, "purchasedCharactersIndexes"),
      {0x03}, Str(126, test::kList), I32(2),
      // the member: reference to object 3
      {0x09}, I32(3),
      test::ListRecord(3, 4, 0, 0),
      // ArraySinglePrimitive id 4, length 0, Int32
      {0x0F}, I32(4), I32(0), {0x08},
      test::kEnd,
  });
}

// Writing and reading are each compared with the golden bytes rather than with one another, so a
// mistake made alike in the encoder and the decoder cannot cancel out.
TEST(RecordsGoldenTest, PlayerDataBothWays) {
  PlayerData data{250, 3};
  EXPECT_EQ(EncodePlayerData(data), PlayerGolden());
  Result<PlayerData> decoded = DecodePlayerData(PlayerGolden());
  ASSERT_TRUE(decoded.Ok()) << decoded.GetError().message;
  EXPECT_EQ(*decoded, data);
}

TEST(RecordsGoldenTest, LevelDataBothWays) {
  LevelData data{2, ListOf({0, 1, 2, 3, 4})};
  EXPECT_EQ(EncodeLevelData(data), LevelGolden());
  Result<LevelData> decoded = DecodeLevelData(LevelGolden());
  ASSERT_TRUE(decoded.Ok()) << decoded.GetError().message;
  EXPECT_EQ(decoded->selectedIndexLevel, 2);
  EXPECT_EQ(decoded->levelUnlocked, data.levelUnlocked);
  // Capacity and version are compared with plain numbers as well, so the test does not depend on
  // how much the list's equality covers. Capacity comes from the array's length of 8, not from the
  // 5 values in use.
  EXPECT_EQ(decoded->levelUnlocked.Capacity(), 8);
  EXPECT_EQ(decoded->levelUnlocked.Version(), 5);
}

TEST(RecordsGoldenTest, NewShopDataBothWays) {
  // A default ShopData must encode without any appends, which covers the list that has never had a
  // backing store.
  EXPECT_EQ(EncodeShopData(ShopData{}), ShopGolden());
  Result<ShopData> decoded = DecodeShopData(ShopGolden());
  ASSERT_TRUE(decoded.Ok()) << decoded.GetError().message;
  EXPECT_EQ(decoded->purchasedCharactersIndexes, Int32List{});
}

// Load, append, save, load: the list's version and capacity carry on from the file.
TEST(RecordsRoundTripTest, LoadModifySaveKeepsTheListCounters) {
  Result<LevelData> loaded = DecodeLevelData(LevelGolden());
  ASSERT_TRUE(loaded.Ok());
  // The loaded list has 5 of 8 places in use and version 5. The first three appends fill it, the
  // fourth doubles the capacity to 16, and the version reaches 9. A list rebuilt from its five
  // values alone could not be told apart by its items, so the counters are checked too.
  for (std::int32_t level : {5, 6, 7, 7}) loaded->levelUnlocked.Add(level);
  Result<LevelData> again = DecodeLevelData(EncodeLevelData(*loaded));
  ASSERT_TRUE(again.Ok()) << again.GetError().message;
  EXPECT_EQ(again->levelUnlocked.Version(), 9);
  EXPECT_EQ(again->levelUnlocked.Capacity(), 16);
  EXPECT_EQ(std::vector<int>(again->levelUnlocked.Items().begin(),
                             again->levelUnlocked.Items().end()),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 7}));
}

TEST(RecordsRoundTripTest, RecordsSurviveEncodeAndDecode) {
  // Negative numbers and both ends of the Int32 range show that the sign and all four bytes
  // survive the trip.
  const PlayerData players[] = {{0, 0}, {-5, 12}, {2147483647, -2147483647 - 1}};
  for (const PlayerData& data : players) {
    EXPECT_EQ(*DecodePlayerData(EncodePlayerData(data)), data);
  }
  // The values are unsorted and repeat 1 and 5, so a reader or writer that sorted them or dropped
  // duplicates would fail here. Nine appends also leave seven unused places in the array.
  Int32List bought = ListOf({3, 1, 4, 1, 5, 9, 2, 6, 5});
  EXPECT_EQ(*DecodeShopData(EncodeShopData(ShopData{bought})), ShopData{bought});
}

// Streams laid out otherwise than BinaryFormatter would, but valid, read to the same record; and
// writing that record again gives BinaryFormatter's layout.
struct LayoutCase {
  const char* meaning;
  Bytes bytes;
  // Whether the generic writer, given the decoded graph, must give back BinaryFormatter's bytes.
  // It does not where the stream wrote a class inside a slot (a struct, to the writer) or left
  // member types out, since the graph keeps both.
  bool canonical = true;
};

std::vector<LayoutCase> OtherLevelLayouts() {
  // The LevelData record up to and including its library id, without values. Each row that uses it
  // must go on with the Int32 for selectedIndexLevel and then whatever stands in the levelUnlocked
  // slot.
  Bytes owner = Cat({{0x05}, I32(1), Str(9, "LevelData"), I32(2), Str(18, "selectedIndexLevel"),
                     Str(13, "levelUnlocked"), {0x00, 0x03, 0x08}, Str(126, test::kList), I32(2)});
  // All eight places are listed, not just the five in use, because the array's length is what
  // restores the capacity.
  Bytes items = test::Int32Array(4, {0, 1, 2, 3, 4, 0, 0, 0});
  // Where a record is written inside a slot, the remaining members follow it directly: in the
  // inline row the whole array stands in the _items place, and the two Int32s after it are _size
  // and _version. In the row without member types each Int32 brings its own tag, so 08 08 is first
  // the MemberPrimitiveTyped record and then the type Int32. That row also swaps the order of the
  // members in both classes.
  return {
      {"the list and its array before their owner: both references point forward",
       Cat({test::Header(), test::GameLibrary(), test::ListRecord(3, 4, 5, 5), items, owner,
            I32(2), {0x09}, I32(3), test::kEnd})},
      {"the array before the list, the library other than 2, ids far apart",
       Cat({test::Header(10), test::GameLibrary(77), test::Int32Array(40, {0, 1, 2, 3, 4, 0, 0, 0}),
            test::ListRecord(30, 40, 5, 5),
            {0x05}, I32(10), Str(9, "LevelData"), I32(2), Str(18, "selectedIndexLevel"),
            Str(13, "levelUnlocked"), {0x00, 0x03, 0x08}, Str(126, test::kList), I32(77), I32(2),
            {0x09}, I32(30), test::kEnd})},
      {"the list written inside its owner's member slot, its array inside the list's",
       Cat({test::Header(), test::GameLibrary(), owner, I32(2),
            {0x04}, I32(3), Str(126, test::kList), I32(3), Str(6, "_items"), Str(5, "_size"),
            Str(8, "_version"), {0x07, 0x00, 0x00, 0x08, 0x08, 0x08}, items, I32(5), I32(5),
            test::kEnd}),
       false},
      {"the array as a BinaryArray (shape Single, rank 1, length 8, Primitive Int32)",
       Cat({test::Header(), test::GameLibrary(), owner, I32(2), {0x09}, I32(3),
            test::ListRecord(3, 4, 5, 5),
            {0x07}, I32(4), {0x00}, I32(1), I32(8), {0x00, 0x08},
            I32(0), I32(1), I32(2), I32(3), I32(4), I32(0), I32(0), I32(0), test::kEnd})},
      {"no member types: ClassWithMembers and SystemClassWithMembers, Int32s as "
       "MemberPrimitiveTyped",
       Cat({test::Header(), test::GameLibrary(),
            {0x03}, I32(1), Str(9, "LevelData"), I32(2), Str(13, "levelUnlocked"),
            Str(18, "selectedIndexLevel"), I32(2),
            {0x09}, I32(3), {0x08, 0x08}, I32(2),
            {0x02}, I32(3), Str(126, test::kList), I32(3), Str(5, "_size"), Str(6, "_items"),
            Str(8, "_version"), {0x08, 0x08}, I32(5), {0x09}, I32(4), {0x08, 0x08}, I32(5),
            items, test::kEnd}),
       false},
  };
}

TEST(RecordsLayoutTest, OtherValidLayoutsReadTheSame) {
  for (const LayoutCase& layout : OtherLevelLayouts()) {
    SCOPED_TRACE(layout.meaning);
    Result<LevelData> decoded = DecodeLevelData(layout.bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.GetError().message;
    EXPECT_EQ(decoded->selectedIndexLevel, 2);
    EXPECT_EQ(decoded->levelUnlocked, ListOf({0, 1, 2, 3, 4}));
    // Going through the typed record loses the original arrangement, so this must give the golden
    // bytes for each row, whatever its canonical flag says.
    EXPECT_EQ(EncodeLevelData(*decoded), LevelGolden());
    Result<Stream> stream = Decode(layout.bytes);
    ASSERT_TRUE(stream.Ok());
    // Encode works on the generic graph instead. For the canonical rows it has to reorder the
    // objects and number them afresh: ids 10, 77, 30 and 40 come out as 1, 2, 3 and 4.
    Result<Bytes> canonical = Encode(*stream);
    ASSERT_TRUE(canonical.Ok()) << canonical.GetError().message;
    if (layout.canonical) {
      EXPECT_EQ(*canonical, LevelGolden());
    }
    // Rows that are not canonical may differ in bytes, but never in meaning, so what the generic
    // writer produced is read back for all of them.
    EXPECT_EQ(*DecodeLevelData(*canonical), *decoded);
  }
}

TEST(RecordsLayoutTest, RootIsFoundByClassNameWhateverTheLibrary) {
  // Values follow the order in which the stream names the members, so 7 belongs to
  // selectCharacterIndex and 900 to coin. A reader that went by position would swap them.
  Bytes bytes = Cat({test::Header(), {0x0C}, I32(2), Str(15, "Assembly-Legacy"),
                     {0x05}, I32(1), Str(10, "PlayerData"), I32(2),
                     Str(20, "selectCharacterIndex"), Str(4, "coin"),  // members in another order
                     {0x00, 0x00, 0x08, 0x08}, I32(2), I32(7), I32(900), test::kEnd});
  Result<PlayerData> decoded = DecodePlayerData(bytes);
  ASSERT_TRUE(decoded.Ok()) << decoded.GetError().message;
  EXPECT_EQ(*decoded, (PlayerData{900, 7}));
}

// Valid streams that are not the record asked for, each refused with a message naming the fault.
struct MismatchCase {
  const char* meaning;
  Bytes bytes;
  std::string messagePart;
};

// The argument starts at the member count and must bring everything up to the last value: names,
// types, library id 2 and values. For one Int32 member that is I32(1), the name, 00 08, I32(2),
// then the value.
Bytes PlayerWith(Bytes membersAndValues) {
  return Cat({test::Header(), test::GameLibrary(), {0x05}, I32(1), Str(10, "PlayerData"),
              membersAndValues, test::kEnd});
}

TEST(RecordsMismatchTest, WrongShapesAreRefusedClearly) {
  // In the Int64 row, I32(5) and I32(0) are the low and high halves of a single eight-byte 5. The
  // number would fit an Int32, yet the member is refused for its declared type. The string "5" is
  // likewise not converted. The ShopData row has no members at all, and the error still names the
  // class and not the member list.
  const MismatchCase cases[] = {
      {"root of another class", Cat({test::Header(), test::GameLibrary(), {0x05}, I32(1),
                                     Str(8, "ShopData"), I32(0), I32(2), test::kEnd}),
       "the root object is class 'ShopData'"},
      {"a member missing",
       PlayerWith(Cat({I32(1), Str(4, "coin"), {0x00, 0x08}, I32(2), I32(5)})),
       "has members ['coin'], not the expected ones"},
      {"a member renamed",
       PlayerWith(Cat({I32(2), Str(4, "coin"), Str(5, "coins"), {0x00, 0x00, 0x08, 0x08}, I32(2),
                       I32(5), I32(6)})),
       "has members ['coin', 'coins']"},
      {"coin typed Int64", PlayerWith(Cat({I32(2), Str(4, "coin"), Str(20, "selectCharacterIndex"),
                                           {0x00, 0x00, 0x09, 0x08}, I32(2), I32(5), I32(0),
                                           I32(6)})),
       "member 'coin' of class 'PlayerData' is not an Int32"},
      {"coin a string", PlayerWith(Cat({I32(2), Str(4, "coin"), Str(20, "selectCharacterIndex"),
                                        {0x01, 0x00, 0x08}, I32(2), {0x06}, I32(3), Str(1, "5"),
                                        I32(6)})),
       "member 'coin' of class 'PlayerData' is not an Int32"},
      {"the root an array", Cat({test::Header(), test::Int32Array(1, {1}), test::kEnd}),
       "the root object is an array"},
  };
  for (const MismatchCase& mismatch : cases) {
    SCOPED_TRACE(mismatch.meaning);
    Result<PlayerData> decoded = DecodePlayerData(mismatch.bytes);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.GetError().message.find(mismatch.messagePart), std::string::npos)
        << decoded.GetError().message;
  }
}

// `memberValue` fills the slot of the list member, and `after` holds the top-level records it
// refers to. For a reference to object 3, `after` must define that id, or the stream would fail
// for a dangling reference before its shape matters.
Bytes ShopWithList(Bytes memberValue, Bytes after) {
  return Cat({test::Header(), test::GameLibrary(), {0x05}, I32(1), Str(8, "ShopData"), I32(1),
              Str(26, "purchasedCharactersIndexes"), {0x03}, Str(126, test::kList), I32(2),
              memberValue, after, test::kEnd});
}

TEST(RecordsMismatchTest, BrokenListsAreRefusedClearly) {
  // The size is checked at both ends: 3 is more than the 2 places of the array, and -1 is below
  // zero. In the cycle row the list's _items names object 3, the list itself, so the reader must
  // look at what kind of object it reached and not follow it further. The byte array is sound in
  // itself, with one element, but its class declares _items with element type 02 where Int32 is
  // 08.
  const MismatchCase cases[] = {
      {"the list null", ShopWithList({0x0A}, {}), "member 'purchasedCharactersIndexes' of class "
                                                  "'ShopData' is null"},
      {"_size past the capacity",
       ShopWithList(Cat({{0x09}, I32(3)}),
                    Cat({test::ListRecord(3, 4, 3, 3), test::Int32Array(4, {1, 2})})),
       "list size 3 does not fit its backing array of 2"},
      {"_size negative",
       ShopWithList(Cat({{0x09}, I32(3)}),
                    Cat({test::ListRecord(3, 4, -1, 3), test::Int32Array(4, {1, 2})})),
       "list size -1"},
      {"_items referring to the list itself (a cycle)",
       ShopWithList(Cat({{0x09}, I32(3)}), test::ListRecord(3, 3, 0, 0)),
       "is not a one-dimensional Int32 array"},
      {"_items null",
       ShopWithList(Cat({{0x09}, I32(3)}),
                    Cat({{0x04}, I32(3), Str(126, test::kList), I32(3), Str(6, "_items"),
                         Str(5, "_size"), Str(8, "_version"), {0x07, 0x00, 0x00, 0x08, 0x08, 0x08},
                         {0x0A}, I32(0), I32(0)})),
       "member '_items' of class 'System.Collections.Generic.List`1"},
      {"_items an array of bytes",
       ShopWithList(Cat({{0x09}, I32(3)}),
                    Cat({{0x04}, I32(3), Str(126, test::kList), I32(3), Str(6, "_items"),
                         Str(5, "_size"), Str(8, "_version"), {0x07, 0x00, 0x00, 0x02, 0x08, 0x08},
                         {0x09}, I32(4), I32(0), I32(0), {0x0F}, I32(4), I32(1), {0x02, 0x07}})),
       "is not declared as an Int32 array"},
      {"the member pointing at a string",
       ShopWithList(Cat({{0x09}, I32(3)}), Cat({{0x06}, I32(3), Str(2, "no")})),
       "is a string"},
  };
  for (const MismatchCase& mismatch : cases) {
    SCOPED_TRACE(mismatch.meaning);
    Result<ShopData> decoded = DecodeShopData(mismatch.bytes);
    // Stops at the first row that is wrongly accepted, because the error read on the next line
    // exists only when decoding failed.
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.GetError().message.find(mismatch.messagePart), std::string::npos)
        << decoded.GetError().message;
  }
}

// clang-format on

}  // namespace
}  // namespace nrbf
