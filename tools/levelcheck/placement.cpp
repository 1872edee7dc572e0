/*
 * Ties each tile kind to its words in level files, buttons and templates, and turns placements
 * into solution text and back. The name, button and template lookups all read one table. Writing
 * puts two comment lines above one line per tile; loading hands the file's whole text to the
 * parser, which skips those comments, so written text reads back as the same tiles in the same
 * order. Cells are not checked against a level's size here.
 */
#include "tools/levelcheck/placement.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelcheck {

namespace {

struct KindInfo {
  TileKind kind;
  std::string_view name;
  std::string_view button;
  std::string_view path;
};

// Info indexes this table by the enum's value, so the rows must keep TileKind's order: Bounce has
// the value 2 and must stay the third row.
constexpr KindInfo kKinds[] = {
    {TileKind::Box, "box", "btnBox", "Prefabs/Objects/Box"},
    {TileKind::Steel, "steel", "btnSteel", "Prefabs/Objects/Steel"},
    {TileKind::Bounce, "bounce", "btnBounce", "Prefabs/Objects/Bounce-Jump"},
};

const KindInfo& Info(TileKind kind) { return kKinds[static_cast<int>(kind)]; }

// The whole word must be a number that fits an int: "4x" stops short of the end and fails, as does
// an empty word. A minus sign is accepted.
bool ToInt(const std::string& text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string_view KindName(TileKind kind) { return Info(kind).name; }
std::string_view ButtonOf(TileKind kind) { return Info(kind).button; }
std::string_view TemplateOf(TileKind kind) { return Info(kind).path; }

std::optional<TileKind> KindNamed(std::string_view name) {
  for (const KindInfo& info : kKinds) {
    if (info.name == name) return info.kind;
  }
  return std::nullopt;
}

int StockOf(const content::ElementStock& stock, TileKind kind) {
  switch (kind) {
    case TileKind::Box:
      return stock.box;
    case TileKind::Steel:
      return stock.steel;
    case TileKind::Bounce:
      return stock.bounce;
  }
  return 0;
}

std::string Describe(const Placement& placement) {
  std::string text;
  for (const Tile& tile : placement) {
    if (!text.empty()) text += ", ";
    text += std::string(KindName(tile.kind)) + " " + std::to_string(tile.cell.column) + " " +
            std::to_string(tile.cell.row);
  }
  return text.empty() ? "no tiles" : text;
}

std::string SolutionPathFor(const std::string& levelPath) {
  std::filesystem::path path(levelPath);
  // Only the last extension goes: "a.b.txt" becomes "a.b.solution.txt" in the same directory.
  return (path.parent_path() / (path.stem().string() + ".solution.txt")).string();
}

std::string FormatSolution(const Placement& placement, const std::string& levelFile) {
  std::ostringstream out;
  out << "// A winning placement for " << std::filesystem::path(levelFile).filename().string()
      << ", found by `pawpath levels check`: " << placement.size()
      << (placement.size() == 1 ? " tile" : " tiles") << ".\n"
      << "// One tile per line: KIND COLUMN ROW (row 0 is the grid's bottom line).\n";
  for (const Tile& tile : placement) {
    out << KindName(tile.kind) << " " << tile.cell.column << " " << tile.cell.row << "\n";
  }
  return out.str();
}

std::optional<Placement> ParseSolution(std::string_view text, const std::string& file,
                                       std::string& error) {
  Placement placement;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so an error names the line an editor
    // shows.
    ++number;
    std::istringstream words(line);
    std::string kind, column, row, extra;
    words >> kind;
    if (kind.empty() || kind.starts_with("//")) continue;
    // A missing number leaves its word empty, which ToInt refuses; a fourth word lands in `extra`,
    // so "box 4 1 2" is refused too.
    words >> column >> row >> extra;
    Tile tile;
    std::optional<TileKind> known = KindNamed(kind);
    if (!known || !ToInt(column, tile.cell.column) || !ToInt(row, tile.cell.row) ||
        !extra.empty()) {
      error = file + ":" + std::to_string(number) + ": expected 'box|steel|bounce COLUMN ROW'";
      return std::nullopt;
    }
    tile.kind = *known;
    placement.push_back(tile);
  }
  // Text with no tile lines gives an empty placement, which is a success and differs from nullopt.
  return placement;
}

std::optional<Placement> LoadSolution(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the solution file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSolution(text.str(), path, error);
}

}  // namespace levelcheck
