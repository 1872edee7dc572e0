#include "game/progress/nrbf/json_dump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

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

std::string DumpOk(const Bytes& bytes) {
  Result<std::string> dump = DumpJson(bytes);
  EXPECT_TRUE(dump.Ok()) << dump.GetError().message;
  return dump.Ok() ? *dump : std::string{};
}

TEST(JsonDumpTest, PlayerDataReadsAsItsRecords) {
  const std::string expected = R"({
  "header": {
    "rootId": 1,
    "headerId": -1,
    "majorVersion": 1,
    "minorVersion": 0
  },
  "libraries": [
    {
      "id": 2,
      "name": "Pawpath, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
    }
  ],
  "records": [
    {
      "record": "ClassWithMembersAndTypes",
      "id": 1,
      "class": "PlayerData",
      "library": "Pawpath, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
      "libraryId": 2,
      "members": [
        {
          "name": "coin",
          "kind": "Primitive",
          "primitive": "Int32",
          "value": 250
        },
        {
          "name": "selectCharacterIndex",
          "kind": "Primitive",
          "primitive": "Int32",
          "value": 3
        }
      ]
    }
  ]
}
)";
  EXPECT_EQ(DumpOk(EncodePlayerData({250, 3})), expected);
}

TEST(JsonDumpTest, LevelDataShowsReferencesAndTheArray) {
  Int32List list;
  list.Add(7);
  nlohmann::json dump = nlohmann::json::parse(DumpOk(EncodeLevelData({1, list})));
  const auto& records = dump["records"];
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["members"][1]["value"], nlohmann::json({{"ref", 3}}));
  EXPECT_EQ(records[1]["record"], "SystemClassWithMembersAndTypes");
  EXPECT_EQ(records[1]["members"][0]["kind"], "PrimitiveArray");
  EXPECT_EQ(records[2]["record"], "ArraySinglePrimitive");
  EXPECT_EQ(records[2]["elementPrimitive"], "Int32");
  EXPECT_EQ(records[2]["elements"], nlohmann::json({7, 0, 0, 0}));
}

// Records that sat inside a slot show in place; boxed values, odd numbers and odd text stay
// valid JSON.
TEST(JsonDumpTest, InlineRecordsAndAwkwardValues) {
  Bytes bytes = Cat({
      test::Header(),
      // SystemClassWithMembersAndTypes id 1 "W": s (String), f (Single), o (Object), d (Object)
      {0x04}, I32(1), Str(1, "W"), I32(4), Str(1, "s"), Str(1, "f"), Str(1, "o"), Str(1, "d"),
      {0x01, 0x00, 0x02, 0x02, 0x0B},
      // s: string id 2 holding a quote, a backslash, a tab, byte 0x01, and a stray 0xFF
      {0x06}, I32(2), {0x07, '"', '\\', '\t', 0x01, 0xFF, 'o', 'k'},
      {0x00, 0x00, 0xC0, 0x7F},  // f: a NaN
      {0x08, 0x01, 0x01},        // o: boxed Boolean true
      // d: a struct id -3 "V" with one Char member
      {0x04}, I32(-3), Str(1, "V"), I32(1), Str(1, "c"), {0x00, 0x03}, {0xC3, 0xA9},
      test::kEnd,
  });
  std::string text = DumpOk(bytes);
  EXPECT_NE(text.find(R"("\"\\\t\u0001\ufffdok")"), std::string::npos) << text;
  nlohmann::json dump = nlohmann::json::parse(text);
  const auto& members = dump["records"][0]["members"];
  EXPECT_EQ(members[0]["value"]["record"], "BinaryObjectString");
  EXPECT_EQ(members[0]["value"]["id"], 2);
  EXPECT_EQ(members[1]["value"], "NaN");
  EXPECT_EQ(members[2]["value"],
            nlohmann::json({{"record", "MemberPrimitiveTyped"}, {"primitive", "Boolean"},
                            {"value", true}}));
  EXPECT_EQ(members[3]["value"]["id"], -3);
  EXPECT_EQ(members[3]["value"]["members"][0]["value"], "\xC3\xA9");
  EXPECT_EQ(dump["records"].size(), 1u);
}

TEST(JsonDumpTest, DumpOfABuiltGraphListsObjectsInIdOrder) {
  nlohmann::json dump = nlohmann::json::parse(DumpJson(LevelDataToStream({})));
  ASSERT_EQ(dump["records"].size(), 3u);
  EXPECT_FALSE(dump["records"][2].contains("record"));  // built in code, not read
  EXPECT_EQ(dump["records"][2]["elements"], nlohmann::json::array());
}

// clang-format on

}  // namespace
}  // namespace nrbf
