// Feeds arbitrary bytes to the save-file reader. Beyond "no crash, no leak, no undefined
// behaviour", it checks what must hold for every input: the dump agrees with the reader, whatever
// the reader accepts the writer can write again in a form that reads back and is a fixed point,
// any record the bytes hold survives a save and a load unchanged, and a list the bytes hold that
// the game lets grow by one more element still reads back after it grows (the seeds hold lists at
// and around the most a save holds, so that growth reaches the limits).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/progress/nrbf/decoder.h"
#include "game/progress/nrbf/encoder.h"
#include "game/progress/nrbf/json_dump.h"
#include "game/progress/nrbf/records.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz_nrbf: %s\n", what);
  std::abort();
}

void CheckRewrite(const nrbf::Stream& stream) {
  nrbf::Result<std::vector<std::uint8_t>> written = nrbf::Encode(stream);
  if (!written) {
    // The one graph the reader accepts but the writer refuses: structs that, placed the writer's
    // way, would nest deeper than the reader allows.
    Require(written.GetError().message.find("nest deeper") != std::string::npos,
            "the writer refused a graph the reader accepted");
    return;
  }
  nrbf::Result<nrbf::Stream> reread = nrbf::Decode(*written);
  Require(reread.Ok(), "the writer's output does not read back");
  nrbf::Result<std::vector<std::uint8_t>> again = nrbf::Encode(*reread);
  Require(again.Ok() && *again == *written, "writing what was read back changed the bytes");
}

template <class Record>
void CheckRecord(const nrbf::Stream& stream,
                 nrbf::Result<Record> (*fromStream)(const nrbf::Stream&),
                 std::vector<std::uint8_t> (*encode)(const Record&),
                 nrbf::Result<Record> (*decode)(std::span<const std::uint8_t>)) {
  nrbf::Result<Record> record = fromStream(stream);
  if (!record) return;
  nrbf::Result<Record> back = decode(encode(*record));
  Require(back.Ok() && *back == *record, "a record changed over a save and a load");
}

// What the store does to a loaded list: one more element when the list has room for it.
void CheckGrowth(nrbf::Int32List list, const char* what) {
  if (!list.CanAdd()) {
    Require(list.Size() == list.Capacity() &&
                static_cast<std::size_t>(list.Capacity()) >= nrbf::kMaxListCapacity,
            what);
    return;
  }
  list.Add(-1);
  nrbf::ShopData grown{list};
  nrbf::Result<std::vector<std::uint8_t>> written = nrbf::Encode(nrbf::ShopDataToStream(grown));
  Require(written.Ok(), "a list the game may grow cannot be written once grown");
  nrbf::Result<nrbf::ShopData> back = nrbf::DecodeShopData(*written);
  Require(back.Ok() && *back == grown, "a grown list does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  nrbf::Result<nrbf::Stream> stream = nrbf::Decode(bytes);
  nrbf::Result<std::string> dump = nrbf::DumpJson(bytes);
  Require(dump.Ok() == stream.Ok(), "the dump and the reader disagree");
  if (!stream) {
    Require(!stream.GetError().message.empty(), "an error without a message");
    Require(stream.GetError().offset <= size, "an error offset past the input");
    return 0;
  }
  CheckRewrite(*stream);
  CheckRecord(*stream, nrbf::PlayerDataFromStream, nrbf::EncodePlayerData, nrbf::DecodePlayerData);
  CheckRecord(*stream, nrbf::LevelDataFromStream, nrbf::EncodeLevelData, nrbf::DecodeLevelData);
  CheckRecord(*stream, nrbf::ShopDataFromStream, nrbf::EncodeShopData, nrbf::DecodeShopData);
  if (nrbf::Result<nrbf::LevelData> levels = nrbf::LevelDataFromStream(*stream)) {
    CheckGrowth(levels->levelUnlocked, "a full level list below the limit refused to grow");
  }
  if (nrbf::Result<nrbf::ShopData> shop = nrbf::ShopDataFromStream(*stream)) {
    CheckGrowth(shop->purchasedCharactersIndexes,
                "a full shop list below the limit refused to grow");
  }
  return 0;
}
