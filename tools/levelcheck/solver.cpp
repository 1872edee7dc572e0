#include "tools/levelcheck/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

#include "tools/levelcheck/pointer_replay.h"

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

struct Node {
  // Tiles by group: the kind stored is the group's first.
  Placement tiles;
  RunResult result;
};

int GroupOf(const std::vector<KindGroup>& groups, TileKind kind) {
  for (size_t g = 0; g < groups.size(); ++g) {
    if (std::find(groups[g].kinds.begin(), groups[g].kinds.end(), kind) != groups[g].kinds.end()) {
      return static_cast<int>(g);
    }
  }
  return -1;
}

// Gives each tile of a group its own kind, using up the first kind's stock before the next.
Placement Concrete(const Placement& tiles, const std::vector<KindGroup>& groups,
                   const content::ElementStock& stock) {
  Placement out;
  std::array<int, 3> used{};
  for (const Tile& tile : tiles) {
    const KindGroup& group = groups[GroupOf(groups, tile.kind)];
    for (TileKind kind : group.kinds) {
      if (used[static_cast<int>(kind)] < StockOf(stock, kind)) {
        ++used[static_cast<int>(kind)];
        out.push_back({kind, tile.cell});
        break;
      }
    }
  }
  std::sort(out.begin(), out.end(), [](const Tile& a, const Tile& b) {
    return std::tie(a.cell.row, a.cell.column, a.kind) <
           std::tie(b.cell.row, b.cell.column, b.kind);
  });
  return out;
}

class Search {
 public:
  Search(LevelRun& run, SearchLimits limits) : run_(run), limits_(limits) {}

  void Go(CheckReport& report) {
    Node root;
    root.result = run_.Run({}, Limits());
    report.emptyBoard = root.result;
    if (root.result.outcome == Outcome::Win) return;
    groups_ = GroupKinds(run_.level());  // needs the level's scene, which the first run loaded
    std::vector<Node> layer{std::move(root)};
    int total = 0;
    for (const KindGroup& group : groups_) total += group.stock;
    for (int size = 1; size <= total && !layer.empty(); ++size) {
      std::vector<Placement> children = Children(layer);
      layer.clear();
      for (Placement& tiles : children) {
        if (run_.runs() >= limits_.maxRuns) return;
        Node node{std::move(tiles), {}};
        node.result = run_.Run(node.tiles, Limits());
        if (node.result.outcome == Outcome::Win) {
          Placement placement = Concrete(node.tiles, groups_, run_.level().stock);
          if (ReplayByPointer(run_, placement, limits_.runSeconds).outcome == Outcome::Win) {
            report.solution = std::move(placement);
            return;
          }
          ++report.replayMisses;
        }
        layer.push_back(std::move(node));
      }
    }
    report.searchedEverything = true;
  }

 private:
  RunLimits Limits() const {
    RunLimits limits;
    limits.seconds = limits_.runSeconds;
    return limits;
  }

  // Every placement one tile larger than a node of the layer, on a cell its run came near.
  // Nodes that came closest to the cat go first, so a win tends to turn up early.
  std::vector<Placement> Children(std::vector<Node>& layer) {
    std::stable_sort(layer.begin(), layer.end(), [](const Node& a, const Node& b) {
      return a.result.closestToCat < b.result.closestToCat;
    });
    std::vector<Placement> children;
    for (const Node& node : layer) {
      for (size_t g = 0; g < groups_.size(); ++g) {
        TileKind kind = groups_[g].kinds.front();
        int used = static_cast<int>(std::count_if(node.tiles.begin(), node.tiles.end(),
                                                  [&](const Tile& t) { return t.kind == kind; }));
        if (used >= groups_[g].stock) continue;
        for (Cell cell : node.result.reachable[static_cast<int>(kind)]) {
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
  std::vector<KindGroup> groups_;
  std::set<Placement> seen_;
};

}  // namespace

CheckReport CheckLevel(LevelRun& run, SearchLimits limits) {
  auto start = std::chrono::steady_clock::now();
  CheckReport report;
  int before = run.runs();
  Search(run, limits).Go(report);
  report.runs = run.runs() - before;
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

std::string SummaryLine(const std::string& file, const CheckReport& report) {
  char cost[96];
  std::snprintf(cost, sizeof cost, "%d run%s, %.2f s", report.runs, report.runs == 1 ? "" : "s",
                report.seconds);
  std::string name = std::filesystem::path(file).filename().string();
  const RunResult& empty = report.emptyBoard;
  if (report.winnableWithNoTiles()) {
    return name + ": FAIL: winnable with no tiles (" + cost + ")";
  }
  std::string emptyText =
      "an empty board loses (" +
      (empty.outcome == Outcome::Died ? empty.cause : std::string(OutcomeName(empty.outcome))) +
      ")";
  if (!report.solution) {
    std::string why = report.searchedEverything ? "not winnable with its stock"
                                                : "no win found before the search budget ran out";
    if (report.replayMisses > 0) {
      why += " (" + std::to_string(report.replayMisses) +
             " direct wins failed when replayed by pointer)";
    }
    return name + ": FAIL: " + why + "; " + emptyText + " (" + cost + ")";
  }
  size_t n = report.solution->size();
  return name + ": ok: winnable with " + std::to_string(n) + (n == 1 ? " tile" : " tiles") + " (" +
         Describe(*report.solution) + "), the fewest; " + emptyText + " (" + cost + ")";
}

}  // namespace levelcheck
