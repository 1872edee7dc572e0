// The store path of the save files, as the game runs it: a durable save (old record read and
// checked, kept as the last good copy by a second name, new stream flushed, renamed, folder
// flushed) and a load, for each record at the sizes a long-played save reaches; plus the stored
// preferences' write. The data folder is a fresh one under $TMPDIR (or /tmp), so the figures are
// those of that disk. A flush costs what the disk makes it cost at that moment, so
// BM_SaveBesideADurableWrite times a save and one raw durable write of the same bytes in turns,
// under the same conditions, and reports their ratio: the save's own overhead;
// BM_CommitBesideDurableWrites does the same for a change spanning two records.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/progress/binary_serializer.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/nrbf/records.h"
#include "platform/engine/log.h"
#include "platform/file_commit.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace {

// A data folder of its own for the whole run, removed at exit, and the run's services on it.
class BenchFolder {
 public:
  BenchFolder() {
    path_ = engine::Files::MakeTemporaryFolder("pawpath-bench");
    engine::Application::SetPersistentDataPath(path_);
    engine::Debug::SetTerminalEnabled(false);
  }
  ~BenchFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  bool ok() const { return !path_.empty(); }

 private:
  engine::PlatformServices services_;
  std::string path_;
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

game::PlayerData Player() { return {48250, 6}; }

game::LevelData Levels() {
  game::LevelData data;
  data.selectedIndexLevel = 99;
  for (std::int32_t level = 1; level <= 100; ++level) data.levelUnlocked.Add(level);
  return data;
}

game::ShopData Shop() {
  game::ShopData data;
  for (std::int32_t outfit : {0, 3, 1, 7, 2, 5, 4, 6}) data.purchasedCharactersIndexes.Add(outfit);
  return data;
}

template <class Record>
void BM_Save(benchmark::State& state, Record record, const std::string& fileName) {
  if (!Folder().ok()) return state.SkipWithError("no temporary folder");
  for (auto _ : state) {
    if (!game::BinarySerializer::Save(record, fileName)) state.SkipWithError("save failed");
  }
}

template <class Record>
void BM_Load(benchmark::State& state, Record record, const std::string& fileName) {
  if (!Folder().ok()) return state.SkipWithError("no temporary folder");
  game::BinarySerializer::Save(record, fileName);
  for (auto _ : state) {
    Record loaded = game::BinarySerializer::Load<Record>(fileName);
    benchmark::DoNotOptimize(loaded);
  }
}

// The cost of one durable write alone, for comparison with a whole save.
void BM_WriteAtomic(benchmark::State& state) {
  if (!Folder().ok()) return state.SkipWithError("no temporary folder");
  const std::string path = engine::Application::persistentDataPath() + "/raw.bin";
  const std::string bytes(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    if (!engine::Files::WriteAtomic(path, bytes)) state.SkipWithError("write failed");
  }
}

void BM_SaveBesideADurableWrite(benchmark::State& state) {
  if (!Folder().ok()) return state.SkipWithError("no temporary folder");
  using Clock = std::chrono::steady_clock;
  const game::PlayerData record = Player();
  const std::vector<std::uint8_t> bytes = nrbf::EncodePlayerData(record);
  const std::string raw = engine::Application::persistentDataPath() + "/raw-player.bin";
  game::BinarySerializer::Save(record, "player-data.txt");
  Clock::duration saving{}, writing{};
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    if (!game::BinarySerializer::Save(record, "player-data.txt")) state.SkipWithError("save");
    Clock::time_point saved = Clock::now();
    if (!engine::Files::WriteAtomic(raw, bytes)) state.SkipWithError("write failed");
    writing += Clock::now() - saved;
    saving += saved - start;
  }
  auto micros = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() /
           static_cast<double>(state.iterations());
  };
  state.counters["save_us"] = micros(saving);
  state.counters["write_us"] = micros(writing);
  state.counters["save_per_write"] = micros(saving) / micros(writing);
}

// A win's two records saved as one commit, beside the same two records saved apart (as before
// the commit journal) and beside two raw durable writes of their bytes, in turns under the same
// conditions: commit_per_write is the commit's cost per durable write of its files.
void BM_CommitBesideDurableWrites(benchmark::State& state) {
  if (!Folder().ok()) return state.SkipWithError("no temporary folder");
  using Clock = std::chrono::steady_clock;
  const game::PlayerData player = Player();
  const game::LevelData levels = Levels();
  const std::vector<std::uint8_t> playerBytes = nrbf::EncodePlayerData(player);
  const std::vector<std::uint8_t> levelBytes = nrbf::EncodeLevelData(levels);
  const std::string folder = engine::Application::persistentDataPath();
  bool saved = true;
  auto heard = [&saved](bool ok) { saved = saved && ok; };
  Clock::duration committing{}, apart{}, writing{};
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      engine::FileCommit together;
      game::BinarySerializer::Save(player, "player-data.txt", heard);
      game::BinarySerializer::Save(levels, "level-data.txt", heard);
    }
    Clock::time_point committed = Clock::now();
    saved = saved && game::BinarySerializer::Save(player, "player-data.txt") &&
            game::BinarySerializer::Save(levels, "level-data.txt");
    Clock::time_point savedApart = Clock::now();
    saved = saved && engine::Files::WriteAtomic(folder + "/raw-player.bin", playerBytes) &&
            engine::Files::WriteAtomic(folder + "/raw-level.bin", levelBytes);
    writing += Clock::now() - savedApart;
    apart += savedApart - committed;
    committing += committed - start;
    if (!saved) state.SkipWithError("a write failed");
  }
  auto micros = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() /
           static_cast<double>(state.iterations());
  };
  state.counters["commit_us"] = micros(committing);
  state.counters["apart_us"] = micros(apart);
  state.counters["writes_us"] = micros(writing);
  state.counters["commit_per_write"] = micros(committing) / micros(writing);
  state.counters["apart_per_write"] = micros(apart) / micros(writing);
}

// What a win costs the store: AddCoins saves the player record and logs.
void BM_AddCoins(benchmark::State& state) {
  if (!Folder().ok()) return state.SkipWithError("no temporary folder");
  game::GameDataManager::ResetForTests();
  for (auto _ : state) game::GameDataManager::AddCoins(1);
}

// A volume slider stores on every step of a drag.
void BM_PrefsSetFloat(benchmark::State& state) {
  if (!Folder().ok()) return state.SkipWithError("no temporary folder");
  float volume = 0;
  for (auto _ : state) {
    volume = volume >= 1 ? 0 : volume + 0.01f;
    engine::PlayerPrefs::SetFloat("volMusic", volume);
  }
}

void BM_PrefsGetFloat(benchmark::State& state) {
  if (!Folder().ok()) return state.SkipWithError("no temporary folder");
  engine::PlayerPrefs::SetFloat("volSFX", 0.5f);
  for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetFloat("volSFX", 1));
}

BENCHMARK_CAPTURE(BM_Save, PlayerData, Player(), "player-data.txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, LevelData_100, Levels(), "level-data.txt")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, ShopData_8, Shop(), "characters-shop-data.txt")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, PlayerData, Player(), "player-data.txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, LevelData_100, Levels(), "level-data.txt")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, ShopData_8, Shop(), "characters-shop-data.txt")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteAtomic)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBesideADurableWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitBesideDurableWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddCoins)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsSetFloat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsGetFloat);

}  // namespace

BENCHMARK_MAIN();
