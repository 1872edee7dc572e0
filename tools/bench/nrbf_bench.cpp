// Encode and decode of the three saved records at the sizes a long-played save reaches: 100
// unlocked levels and 8 bought outfits.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/progress/nrbf/decoder.h"
#include "game/progress/nrbf/json_dump.h"
#include "game/progress/nrbf/records.h"

namespace {

nrbf::PlayerData Player() { return {48250, 6}; }

// Levels 1 to 100 are added one at a time, while the selected index is 99.
nrbf::LevelData Levels() {
  nrbf::LevelData data;
  data.selectedIndexLevel = 99;
  for (std::int32_t level = 1; level <= 100; ++level) data.levelUnlocked.Add(level);
  return data;
}

nrbf::ShopData Shop() {
  nrbf::ShopData data;
  // Eight distinct indexes, 0 to 7, deliberately left unsorted in the list.
  for (std::int32_t outfit : {0, 3, 1, 7, 2, 5, 4, 6}) data.purchasedCharactersIndexes.Add(outfit);
  return data;
}

// Record is copied in before timing starts and never changes, so each iteration encodes the same
// value; building and freeing the output vector counts towards the time.
template <class Record>
void BM_Encode(benchmark::State& state, Record record,
               std::vector<std::uint8_t> (*encode)(const Record&)) {
  // Declared outside the loop because the counters below need the size after the last stream is
  // gone.
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> stream = encode(record);
    bytes = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
  // Total bytes over the run, from which the library derives throughput: 10 iterations of a
  // 500-byte stream would report 5000.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The encoder is passed in only to make the decoder's input, once and outside the timed loop.
template <class Record>
void BM_Decode(benchmark::State& state, Record record,
               std::vector<std::uint8_t> (*encode)(const Record&),
               nrbf::Result<Record> (*decode)(std::span<const std::uint8_t>)) {
  const std::vector<std::uint8_t> stream = encode(record);
  for (auto _ : state) {
    nrbf::Result<Record> decoded = decode(stream);
    if (!decoded) state.SkipWithError(decoded.GetError().message.c_str());
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["stream_bytes"] = static_cast<double>(stream.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

void BM_DumpLevels(benchmark::State& state) {
  // Encoded up front, so the loop times DumpJson alone, including the freeing of its result.
  const std::vector<std::uint8_t> stream = nrbf::EncodeLevelData(Levels());
  for (auto _ : state) {
    nrbf::Result<std::string> dump = nrbf::DumpJson(stream);
    benchmark::DoNotOptimize(dump);
  }
}

// The second argument becomes the name suffix, as in BM_Encode/PlayerData; the rest are passed on
// after state.
BENCHMARK_CAPTURE(BM_Encode, PlayerData, Player(), nrbf::EncodePlayerData);
BENCHMARK_CAPTURE(BM_Encode, LevelData_100, Levels(), nrbf::EncodeLevelData);
BENCHMARK_CAPTURE(BM_Encode, ShopData_8, Shop(), nrbf::EncodeShopData);
BENCHMARK_CAPTURE(BM_Decode, PlayerData, Player(), nrbf::EncodePlayerData, nrbf::DecodePlayerData);
BENCHMARK_CAPTURE(BM_Decode, LevelData_100, Levels(), nrbf::EncodeLevelData, nrbf::DecodeLevelData);
BENCHMARK_CAPTURE(BM_Decode, ShopData_8, Shop(), nrbf::EncodeShopData, nrbf::DecodeShopData);
BENCHMARK(BM_DumpLevels);

}  // namespace

BENCHMARK_MAIN();
