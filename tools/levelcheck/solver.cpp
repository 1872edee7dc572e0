#include "tools/levelcheck/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "tools/levelcheck/pointer_replay.h"
#include "tools/levelcheck/reach.h"
#include "tools/levelcheck/run_codec.h"
#include "tools/levelcheck/worker_pool.h"

namespace levelcheck {

using content::Cell;

namespace {

// Tile kinds that act alike on the runner (the box and the steel block today) are searched as
// one: a placement needs trying once, whichever of them stands on the cell.
struct KindGroup {
  std::vector<TileKind> kinds;  // those with stock, in the stock's order
  int stock = 0;
};

std::string PhysicsSignature(TileKind kind) {
  engine::GameObject& tile = engine::Resources::Instantiate(TemplateOf(kind));
  std::string signature = tile.tag() + "/" + std::to_string(tile.layer());
  for (engine::BoxCollider2D* box : tile.GetComponentsInChildren<engine::BoxCollider2D>()) {
    char part[128];
    std::snprintf(part, sizeof part, "|%g,%g,%g,%g,%d", box->size().x, box->size().y,
                  box->offset().x, box->offset().y, box->isTrigger());
    signature += part;
  }
  if (tile.GetComponentInChildren<engine::Rigidbody2D>()) signature += "|body";
  engine::Destroy(tile);
  return signature;
}

std::vector<KindGroup> GroupKinds(const content::LevelDefinition& level) {
  std::vector<KindGroup> groups;
  std::vector<std::string> signatures;
  for (TileKind kind : kTileKinds) {
    int stock = StockOf(level.stock, kind);
    if (stock == 0) continue;
    std::string signature = PhysicsSignature(kind);
    auto same = std::find(signatures.begin(), signatures.end(), signature);
    if (same == signatures.end()) {
      signatures.push_back(signature);
      groups.push_back({{kind}, stock});
    } else {
      KindGroup& group = groups[same - signatures.begin()];
      group.kinds.push_back(kind);
      group.stock += stock;
    }
  }
  return groups;
}

int GroupOf(const std::vector<KindGroup>& groups, TileKind kind) {
  for (size_t g = 0; g < groups.size(); ++g) {
    if (std::find(groups[g].kinds.begin(), groups[g].kinds.end(), kind) != groups[g].kinds.end()) {
      return static_cast<int>(g);
    }
  }
  return -1;
}

// A solution's order: row by row from the bottom, each row from the left.
Placement InCellOrder(Placement tiles) {
  std::sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) {
    return std::tie(a.cell.row, a.cell.column, a.kind) <
           std::tie(b.cell.row, b.cell.column, b.kind);
  });
  return tiles;
}

// Gives each added tile of a group its own kind, using up the first kind's stock before the
// next, and what the placed tiles have not used already.
Placement Concrete(const Placement& placed, const Placement& added,
                   const std::vector<KindGroup>& groups, const content::ElementStock& stock) {
  Placement out = placed;
  std::array<int, 3> used{};
  for (const Tile& tile : placed) ++used[static_cast<int>(tile.kind)];
  for (const Tile& tile : added) {
    const KindGroup& group = groups[GroupOf(groups, tile.kind)];
    for (TileKind kind : group.kinds) {
      if (used[static_cast<int>(kind)] < StockOf(stock, kind)) {
        ++used[static_cast<int>(kind)];
        out.push_back({kind, tile.cell});
        break;
      }
    }
  }
  return InCellOrder(std::move(out));
}

// A tile counts as met at the step its cell was first near the runner. Two tiles met within a
// few steps of each other may be met in either order once the other is in place, so the order
// is only trusted beyond that.
constexpr int kTieSteps = 3;

struct Node {
  // The tiles added to the placed ones, by group: the kind stored is the group's first. Only
  // these count as met or not: the placed tiles are on the board in every run of the search.
  Placement tiles;
  RunResult result;
  bool everyTileMet = true;  // the run came near each of its tiles
  int lastMet = 0;           // the step at which it met the last of them
};

int CellIndex(const content::LevelDefinition& level, Cell cell) {
  return cell.row * level.width + cell.column;
}

void NoteTheTilesMet(Node& node, const content::LevelDefinition& level) {
  node.lastMet = 0;
  node.everyTileMet = true;
  for (const Tile& tile : node.tiles) {
    int met = node.result.touchFrame.empty()
                  ? RunResult::kNever
                  : node.result.touchFrame[static_cast<size_t>(CellIndex(level, tile.cell))];
    if (met == RunResult::kNever) node.everyTileMet = false;
    node.lastMet = std::max(node.lastMet, met);
  }
}

// What a worker sends back for one placement: its run, and for a win, whether the same tiles
// placed by pointer win too.
struct Trial {
  RunResult result;
  bool replayWon = false;
};

std::string EncodeTrial(const Trial& trial) {
  return std::string(1, trial.replayWon ? '1' : '0') + EncodeRun(trial.result);
}

Trial DecodeTrial(const std::string& bytes) {
  if (bytes.empty()) throw std::runtime_error("an empty trial");
  return {DecodeRun(std::string_view(bytes).substr(1)), bytes[0] == '1'};
}

class Search {
 public:
  Search(LevelRun& run, SearchLimits limits, const Placement& placed,
         const ProgressCallback& progress)
      : run_(run),
        limits_(limits),
        pool_(limits.workers),
        placed_(InCellOrder(placed)),
        progress_(progress) {}

  void Go(CheckReport& report) {
    report.workers = pool_.workers();
    report.placed = placed_;
    report.answersCounted = limits_.countAnswers;
    Node root;
    root.result = run_.Run(placed_, Limits());
    ++runs_;
    Progress(0);
    report.emptyBoard = root.result;
    if (root.result.outcome == Outcome::Win) {
      if (!placed_.empty()) KeepTheStartIfItWins(report);
      return Finish(report);
    }
    if (!CatCanBeReached(run_.level())) {
      report.catOutOfReach = true;
      report.searchedEverything = true;
      return Finish(report);
    }
    groups_ = GroupKinds(run_.level());  // needs the level's scene, which the first run loaded
    TakeThePlacedFromTheStock();
    std::vector<Node> layer{std::move(root)};
    int total = 0;
    for (const KindGroup& group : groups_) total += group.stock;
    for (int size = 1; size <= total; ++size) {
      std::vector<Placement> children = Children(layer);
      if (children.empty()) break;
      bool cut = false;
      int left = limits_.maxRuns - runs_;
      if (static_cast<int>(children.size()) > left) {
        children.resize(static_cast<size_t>(std::max(left, 0)));
        cut = true;
      }
      layer = RunLayer(children, report);
      runs_ += static_cast<int>(layer.size());
      if (report.solution) {
        report.answersComplete = limits_.countAnswers && !cut;
        return Finish(report);
      }
      if (cut) return Finish(report);
    }
    report.searchedEverything = true;
    Finish(report);
  }

 private:
  void Finish(CheckReport& report) const { report.runs = runs_; }

  // `done`: runs finished of the batch under way.
  void Progress(int done) const {
    if (progress_) progress_(runs_ + done);
  }

  // The placed tiles win on their own: they are the one answer with that many tiles, once a
  // player's pointer placing them wins too.
  void KeepTheStartIfItWins(CheckReport& report) {
    if (ReplayByPointer(run_, placed_, limits_.runSeconds).outcome != Outcome::Win) {
      ++report.replayMisses;
      return;
    }
    report.solution = placed_;
    report.runsToFirstWin = runs_;
    report.answerList = {placed_};
    report.answers = 1;
    report.answersComplete = true;
  }

  void TakeThePlacedFromTheStock() {
    for (const Tile& tile : placed_) {
      int group = GroupOf(groups_, tile.kind);
      if (group < 0 || --groups_[static_cast<size_t>(group)].stock < 0) {
        throw std::invalid_argument("more tiles are placed than the stock holds");
      }
    }
  }

  Placement WithThePlaced(const Placement& added) const {
    Placement tiles = placed_;
    tiles.insert(tiles.end(), added.begin(), added.end());
    return tiles;
  }

  RunLimits Limits() const {
    RunLimits limits;
    limits.seconds = limits_.runSeconds;
    return limits;
  }

  // Runs a size's placements in their order, up to the first win confirmed by pointer unless
  // every answer is counted: none after it can come before it.
  std::vector<Node> RunLayer(std::vector<Placement>& children, CheckReport& report) {
    std::vector<Node> layer;
    pool_.Run(
        static_cast<int>(children.size()), [&](int i) { return Try(children[i]); },
        [&](int i, const std::string& bytes) {
          Progress(i + 1);
          Trial trial = DecodeTrial(bytes);
          Node& node = layer.emplace_back(Node{std::move(children[i]), std::move(trial.result)});
          NoteTheTilesMet(node, run_.level());
          if (node.result.outcome != Outcome::Win) return false;
          if (!trial.replayWon) {
            ++report.replayMisses;
            return false;
          }
          Placement placement = Concrete(placed_, node.tiles, groups_, run_.level().stock);
          if (!report.solution) {
            report.solution = placement;
            report.runsToFirstWin = runs_ + i + 1;
          }
          report.answerList.push_back(std::move(placement));
          ++report.answers;
          return !limits_.countAnswers;
        });
    return layer;
  }

  // Runs in a worker: the placement laid directly, and a win confirmed by pointer.
  std::string Try(const Placement& added) {
    Trial trial;
    trial.result = run_.Run(WithThePlaced(added), Limits());
    if (trial.result.outcome == Outcome::Win) {
      Placement placement = Concrete(placed_, added, groups_, run_.level().stock);
      trial.replayWon =
          ReplayByPointer(run_, placement, limits_.runSeconds).outcome == Outcome::Win;
    }
    return EncodeTrial(trial);
  }

  // Every placement one tile larger than a node of the layer, on a cell its run came near after
  // meeting all of the node's own tiles. Nodes that came closest to the cat go first, so a win
  // tends to turn up early.
  std::vector<Placement> Children(std::vector<Node>& layer) {
    std::stable_sort(layer.begin(), layer.end(), [](const Node& a, const Node& b) {
      return a.result.closestToCat < b.result.closestToCat;
    });
    std::vector<Placement> children;
    for (const Node& node : layer) {
      if (!node.everyTileMet) continue;
      for (size_t g = 0; g < groups_.size(); ++g) {
        TileKind kind = groups_[g].kinds.front();
        int used = static_cast<int>(std::count_if(node.tiles.begin(), node.tiles.end(),
                                                  [&](const Tile& t) { return t.kind == kind; }));
        if (used >= groups_[g].stock) continue;
        for (Cell cell : node.result.reachable[static_cast<int>(kind)]) {
          int met = node.result.touchFrame[static_cast<size_t>(CellIndex(run_.level(), cell))];
          if (met < node.lastMet - kTieSteps) continue;
          Placement child = node.tiles;
          child.push_back({kind, cell});
          Placement key = child;
          std::sort(key.begin(), key.end());
          if (seen_.insert(key).second) children.push_back(std::move(child));
        }
      }
    }
    return children;
  }

  LevelRun& run_;
  SearchLimits limits_;
  WorkerPool pool_;
  Placement placed_;  // by their own kinds, in a solution's order
  ProgressCallback progress_;
  std::vector<KindGroup> groups_;  // each with the stock the placed tiles left
  std::set<Placement> seen_;
  int runs_ = 0;
};

}  // namespace

CheckReport CheckLevel(LevelRun& run, SearchLimits limits, const Placement& placed,
                       const ProgressCallback& progress) {
  auto start = std::chrono::steady_clock::now();
  CheckReport report;
  Search(run, limits, placed, progress).Go(report);
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

Verdict CheckReport::verdict() const {
  if (winnableWithNoTiles()) return Verdict::WonWithNoTiles;
  if (solution) return Verdict::Winnable;
  return searchedEverything ? Verdict::NotWinnable : Verdict::Undecided;
}

std::string SummaryLine(const std::string& file, const CheckReport& report) {
  char cost[128];
  std::snprintf(cost, sizeof cost, "%d run%s, %.2f s, %d worker%s", report.runs,
                report.runs == 1 ? "" : "s", report.seconds, report.workers,
                report.workers == 1 ? "" : "s");
  std::string name = std::filesystem::path(file).filename().string();
  const RunResult& empty = report.emptyBoard;
  std::string emptyText =
      "an empty board loses (" +
      (empty.outcome == Outcome::Died ? empty.cause : std::string(OutcomeName(empty.outcome))) +
      ")";
  std::string misses;
  if (report.replayMisses > 0) {
    misses =
        "; " + std::to_string(report.replayMisses) + " direct wins failed when replayed by pointer";
  }
  switch (report.verdict()) {
    case Verdict::WonWithNoTiles:
      return name + ": FAIL: winnable with no tiles (" + cost + ")";
    case Verdict::NotWinnable:
      return name + ": FAIL: not winnable with its stock" +
             (report.catOutOfReach ? " (no path of air leads to the cat)" : "") + misses + "; " +
             emptyText + " (" + cost + ")";
    case Verdict::Undecided:
      return name + ": UNDECIDED: no win found before the budget of " +
             std::to_string(report.runs) + " runs ran out, and not every placement was tried" +
             misses + "; " + emptyText + " (" + cost + ")";
    case Verdict::Winnable:
      break;
  }
  size_t n = report.solution->size();
  std::string line = name + ": ok: winnable with " + std::to_string(n) +
                     (n == 1 ? " tile" : " tiles") + " (" + Describe(*report.solution) +
                     "), the fewest";
  if (report.answersCounted) {
    line += "; " + std::string(report.answersComplete ? "" : "at least ") +
            std::to_string(report.answers) + (report.answers == 1 ? " answer" : " answers") +
            " with " + std::to_string(n);
  }
  return line + misses + "; " + emptyText + " (" + cost + ")";
}

}  // namespace levelcheck
