#pragma once
// A placement: which tiles go on which grid cells. The level checker finds one and writes it as
// a solution file beside the level ("level3.txt" → "level3.solution.txt"): one tile per line,
// "KIND COLUMN ROW", with comment lines starting "//".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_format/level_file.h"

namespace levelcheck {

enum class TileKind { Box, Steel, Bounce };

constexpr TileKind kTileKinds[] = {TileKind::Box, TileKind::Steel, TileKind::Bounce};

struct Tile {
  TileKind kind = TileKind::Box;
  content::Cell cell;
  auto operator<=>(const Tile&) const = default;
  bool operator==(const Tile&) const = default;
};

using Placement = std::vector<Tile>;

// "box", "steel", "bounce": the words of the level file's stock.
std::string_view KindName(TileKind kind);
std::optional<TileKind> KindNamed(std::string_view name);
// The element button that makes the kind, and the object template it copies.
std::string_view ButtonOf(TileKind kind);
std::string_view TemplateOf(TileKind kind);
int StockOf(const content::ElementStock& stock, TileKind kind);

// "box 4 1, bounce 7 1"
std::string Describe(const Placement& placement);

std::string SolutionPathFor(const std::string& levelPath);
std::string FormatSolution(const Placement& placement, const std::string& levelFile);
// Reads a solution; on a problem, returns nothing and says what in `error` ("file:line: …").
std::optional<Placement> ParseSolution(std::string_view text, const std::string& file,
                                       std::string& error);
std::optional<Placement> LoadSolution(const std::string& path, std::string& error);

}  // namespace levelcheck
