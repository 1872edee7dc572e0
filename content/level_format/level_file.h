#pragma once
// The level file: a text a person can read and edit. A few `key: value` lines, then the grid
// drawn one character per cell (content/levels/README.md describes it in full). The parser checks
// everything and names the file, line and column of every problem.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/stage/tile_templates.h"

namespace content {

// A grid cell: column from the left, row from the bottom (row 0 is the file's last grid line).
// Cell (c, r) covers the world rectangle [c, c + 1) × [r, r + 1).
struct Cell {
  int column = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
  auto operator<=>(const Cell&) const = default;
};

struct PortalPair {
  char letter = 0;  // the pair's letter as written: upper case orange, lower case blue
  Cell orange;
  Cell blue;
};

struct LevelDefinition {
  std::string file;  // where it was read from, for messages
  int width = 0;
  int height = 0;
  std::vector<std::string> rows;  // the grid lines as written, top line first

  Cell runner;
  bool runnerFacesRight = true;
  Cell cat;
  std::vector<Cell> spikes, saws, electrics, pads;
  // Blocks on a clock that starts when the runner sets off: ledges that fade away after
  // fadeAfter seconds, gates that switch off after openAfter seconds.
  std::vector<Cell> fadingLedges, gates;
  std::vector<PortalPair> portals;
  ElementStock stock;
  int coins = 0;
  std::string tutorial;       // empty: the level shows no tutorial panel
  std::string tutorialStep2;  // what the hint says once a steel block is made
  float fadeAfter = 5;
  float openAfter = 5;

  // The symbol at a cell; anything outside the grid reads as empty air.
  char At(Cell cell) const;
  bool Contains(Cell cell) const;
};

// Grid symbols.
namespace symbol {
constexpr char kEmpty = '.';
constexpr char kGround = '#';
constexpr char kRunnerRight = '>';
constexpr char kRunnerLeft = '<';
constexpr char kCat = '@';
constexpr char kSpike = '^';
constexpr char kSaw = '*';
constexpr char kElectric = '!';
constexpr char kPad = '_';
constexpr char kFadingLedge = '=';
constexpr char kGate = '|';
}  // namespace symbol

// Limits that keep a level readable on a portrait phone screen.
constexpr int kMinLevelWidth = 4;
constexpr int kMaxLevelWidth = 16;
constexpr int kMinLevelHeight = 3;
constexpr int kMaxLevelHeight = 14;
constexpr int kMaxStockPerTile = 9;
constexpr int kMaxCoins = 100000;
constexpr size_t kMaxTutorialLength = 44;  // characters
// A level is a few hundred bytes; anything far larger is not a level, and is not read whole.
constexpr size_t kMaxLevelFileBytes = 64 * 1024;
// The runner's wall probe looks through two pairs' tags only: a third pair would be a wall.
constexpr int kMaxPortalPairs = 2;
// The clocks of timed blocks, in seconds from Play: the checker follows a run for a minute.
constexpr float kMinTimedSeconds = 0.1f;
constexpr float kMaxTimedSeconds = 60;

struct LevelError {
  std::string file;
  int line = 0;    // 1-based; 0 when the problem is the file as a whole
  int column = 0;  // 1-based; 0 when the problem is the whole line
  std::string message;
  // "file:line:column: message", leaving out what is 0.
  std::string ToString() const;
};

struct LevelParseResult {
  std::optional<LevelDefinition> level;
  std::vector<LevelError> errors;  // empty exactly when level is set
  // Every error, one per line.
  std::string ErrorText() const;
};

// The text must be UTF-8 (a byte-order mark before it is allowed); lines end at "\r\n", "\n" or
// "\r". Columns in errors count characters.
LevelParseResult ParseLevel(std::string_view text, const std::string& file);
// Reads only a regular file of at most kMaxLevelFileBytes; anything else is an error naming it.
LevelParseResult LoadLevelFile(const std::string& path);
// The text LoadLevelFile parses, read with its checks; nothing, and why in `problem`, otherwise.
std::optional<std::string> ReadLevelFileText(const std::string& path, std::string& problem);

// The shipped level files in play order: levels/level1.txt, level2.txt, … under the content
// folder, up to the first number that has no file. Level n is the scene named n.
std::vector<std::string> ShippedLevelFiles();

}  // namespace content
