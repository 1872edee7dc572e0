// The level checker on its worst cases, in one process and over two workers: the fixtures in
// tools/bench/levels/ (sixteen wide, two boxes and two pads: one walled in and one open that
// cannot be won, one won only after thousands of runs) and the shipped levels. Whole-process
// timings on two cores, as the checker is used:
//   taskset -c 0,1 ./build/app/pawpath levels check tools/bench/levels/walled_in_16.txt
//   taskset -c 0,1 ./build/app/pawpath levels check tools/bench/levels/saw_fence_16.txt
//   taskset -c 0,1 ./build/app/pawpath levels check tools/bench/levels/high_ledge_16.txt
//   taskset -c 0,1 ./build/app/pawpath levels check

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "content/level_format/level_file.h"
#include "platform/engine/log.h"
#include "platform/services.h"
#include "tools/levelcheck/background_check.h"
#include "tools/levelcheck/level_hint.h"
#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/solver.h"

namespace {

const std::string kFixtures = PAWPATH_BENCH_LEVELS;

void CheckFile(benchmark::State& state, const std::string& path, int maxRuns) {
  engine::PlatformServices services;  // whose log stays quiet
  engine::Debug::SetTerminalEnabled(false);
  content::LevelParseResult parsed = content::LoadLevelFile(path);
  if (!parsed.level) {
    state.SkipWithError(parsed.ErrorText().c_str());
    return;
  }
  levelcheck::LevelRun run(*parsed.level, levelcheck::LevelNumberOf(path));
  levelcheck::SearchLimits limits;
  limits.workers = static_cast<int>(state.range(0));
  limits.maxRuns = maxRuns;
  levelcheck::CheckReport report;
  for (auto _ : state) {
    report = levelcheck::CheckLevel(run, limits);
    benchmark::DoNotOptimize(report.runs);
  }
  state.counters["runs"] = report.runs;
  state.counters["decided"] = report.verdict() != levelcheck::Verdict::Undecided;
  state.SetLabel(levelcheck::SummaryLine(path, report));
}

void BM_WalledInCat(benchmark::State& state) {
  CheckFile(state, kFixtures + "/walled_in_16.txt", 20000);
}
BENCHMARK(BM_WalledInCat)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Open, so every placement is run: the whole search of a level that cannot be won.
void BM_SawFence(benchmark::State& state) {
  CheckFile(state, kFixtures + "/saw_fence_16.txt", 20000);
}
BENCHMARK(BM_SawFence)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

// Too many placements to try them all here: this measures a budget's worth of runs, 2,000.
void BM_HighLedgeBudget(benchmark::State& state) {
  CheckFile(state, kFixtures + "/high_ledge_16.txt", 2000);
}
BENCHMARK(BM_HighLedgeBudget)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

// The hardest winnable fixture, searched up to its first confirmed win (3,578 runs).
void BM_HighLedgeDecided(benchmark::State& state) {
  CheckFile(state, kFixtures + "/high_ledge_16.txt", 20000);
}
BENCHMARK(BM_HighLedgeDecided)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ShippedLevels(benchmark::State& state) {
  engine::PlatformServices services;
  engine::Debug::SetTerminalEnabled(false);
  int runs = 0;
  for (auto _ : state) {
    runs = 0;
    for (const std::string& path : content::ShippedLevelFiles()) {
      content::LevelParseResult parsed = content::LoadLevelFile(path);
      if (!parsed.level) continue;
      levelcheck::LevelRun run(*parsed.level, levelcheck::LevelNumberOf(path));
      levelcheck::SearchLimits limits;
      limits.workers = static_cast<int>(state.range(0));
      runs += levelcheck::CheckLevel(run, limits).runs;
    }
  }
  state.counters["runs"] = runs;
}
BENCHMARK(BM_ShippedLevels)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

// A shipped level checked beside the game as the game asks for it: from Submit to the verdict,
// the checker's process started afresh each time, polled once a millisecond as a frame loop
// would. Args: the level, the worker processes.
void BM_BackgroundCheck(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  std::ifstream file(content::ShippedLevelFiles().at(static_cast<size_t>(level - 1)));
  std::stringstream text;
  text << file.rdbuf();
  levelcheck::BackgroundCheck check({PAWPATH_BENCH_GAME, static_cast<int>(state.range(1))});
  int runs = 0;
  for (auto _ : state) {
    check.Submit({text.str(), level, {}, 20000});
    while (check.Poll().state == levelcheck::BackgroundCheck::State::Running) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    runs = check.status().verdict->runs;
    if (check.status().verdict->outcome != levelcheck::CheckOutcome::Winnable) {
      state.SkipWithError(check.status().verdict->reason.c_str());
      return;
    }
  }
  state.counters["runs"] = runs;
}
BENCHMARK(BM_BackgroundCheck)
    ->ArgsProduct({{1, 5, 12}, {1, 2}})
    ->UseRealTime()  // as below: this process only waits
    ->Unit(benchmark::kMillisecond);

// The hint on a shipped level from an empty board, from the press to the tile its ghost shows:
// the game's question put to the checker's process, started afresh, polled once a millisecond
// as the frames would. Args: the level, the worker processes (1: one core does every run). A phone
// is taken to be one core of ours, the checker's process pinned with the bench:
//   taskset -c 0 ./levelcheck_bench --benchmark_filter='HintPressToGhost/[0-9]+/1/'
void BM_HintPressToGhost(benchmark::State& state) {
  engine::PlatformServices services;  // the hint reads the level's file through them
  engine::Debug::SetTerminalEnabled(false);
  const int level = static_cast<int>(state.range(0));
  levelcheck::CheckerHint hint({PAWPATH_BENCH_GAME, static_cast<int>(state.range(1))});
  for (auto _ : state) {
    hint.Submit(game::HintLevel{level, ""}, {});
    std::optional<game::HintAnswer> answer;
    while (!(answer = hint.Poll())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (answer->kind != game::HintAnswer::Kind::Winnable || answer->placement.empty()) {
      state.SkipWithError(("no ghost: " + answer->why).c_str());
      return;
    }
  }
}
// Wall time: this process only waits, and by its own CPU time the library would take a press
// for a fraction of a millisecond and repeat it a thousand times.
BENCHMARK(BM_HintPressToGhost)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 30, 1), {1, 3}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
