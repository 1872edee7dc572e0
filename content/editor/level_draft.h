#pragma once
// The level the editor is drawing: a grid of the format's symbols and the header's values, with
// every change undoable while the editor is open. It holds no rule of its own beyond the format's
// limits (size, stock, coins, clocks, a hint's length) and the two things an editor keeps for the
// player: portal pairs placed end by end and kept paired, and one runner and one cat. Whether the
// level is one the game takes is the parser's to say (draft_rules.h), read from Text(), the one
// written form of a level.

#include <optional>
#include <string>
#include <vector>

#include "content/level_format/level_file.h"

namespace content::editor {

// What a press on the grid puts there: a symbol of the format, or one of the two tools that are
// no single symbol.
struct Brush {
  enum class Kind { Symbol, Portal, Eraser };
  Kind kind = Kind::Symbol;
  char symbol =
      symbol::kGround;  // for Kind::Symbol: '#', '>', '<', '@', '^', '*', '!', '_', '=', '|'

  static Brush Of(char symbol) { return {Kind::Symbol, symbol}; }
  static Brush Portal() { return {Kind::Portal, 0}; }
  static Brush Eraser() { return {Kind::Eraser, symbol::kEmpty}; }
  bool operator==(const Brush&) const = default;
};

// The symbols a brush may paint, as the palette shows them.
bool IsPaintableSymbol(char symbol);

enum class StockKind { Box, Steel, Bounce };

// Everything a level file says, as the editor changes it.
struct DraftLevel {
  int width = 0;
  int height = 0;
  std::vector<std::string> rows;  // top line first, as the file writes them
  ElementStock stock;
  int coins = 0;
  float fadeAfter = 5;
  float openAfter = 5;
  std::string tutorial;
  std::string tutorialStep2;
  bool operator==(const DraftLevel&) const = default;
};

class LevelDraft {
 public:
  static constexpr int kStartWidth = 10;
  static constexpr int kStartHeight = 7;
  static constexpr int kStartCoins = 100;

  // A fresh draft: air over a floor of ground, one box in the stock.
  LevelDraft();
  // A level read from its text, for editing a saved one; nothing when the text is no level.
  static std::optional<LevelDraft> FromLevel(const LevelDefinition& level);

  const DraftLevel& level() const { return level_; }
  int width() const { return level_.width; }
  int height() const { return level_.height; }
  bool Contains(Cell cell) const;
  char At(Cell cell) const;  // outside the grid: empty air
  // The level file's text (WriteLevel).
  std::string Text() const;

  // Each change below is one step of undo, and returns whether it changed anything: a change
  // outside the format's limits, or one that leaves the draft as it was, is no step.
  bool Paint(Cell cell, const Brush& brush);
  // A drag's cells: the row or the column the drag moved along the most, from `from` to `to`.
  bool PaintLine(Cell from, Cell to, const Brush& brush);
  // Keeps every cell that still fits, counted from the bottom left corner; new cells are air.
  bool Resize(int width, int height);
  bool SetStock(StockKind kind, int count);
  bool SetCoins(int coins);
  bool SetFadeAfter(float seconds);
  bool SetOpenAfter(float seconds);
  // One line each, at most kMaxTutorialLength characters, no control characters: a line break
  // would write a header line of its own.
  bool SetTutorial(const std::string& text);
  bool SetTutorialStep2(const std::string& text);
  // The whole level at once, as a pasted code brings it: one step, which undo takes back whole.
  bool ReplaceWith(const DraftLevel& level);

  // A drag as it goes: the cells from the press to where the pointer is now, one step however
  // far it goes and however often it turns back.
  void BeginStroke(Cell from, const Brush& brush);
  void StrokeTo(Cell to);
  void EndStroke();

  bool CanUndo() const { return !past_.empty(); }
  bool CanRedo() const { return !future_.empty(); }
  bool Undo();
  bool Redo();

  // Why the last change asked for was refused, for the player; empty after one that was made.
  const std::string& notice() const { return notice_; }

 private:
  template <typename Change>
  bool Step(Change change);
  void Set(Cell cell, char symbol);
  void PlaceBrush(Cell cell, const Brush& brush);
  void PlacePortal(Cell cell);
  void ErasePartnerOf(char letter);
  std::vector<Cell> LineCells(Cell from, Cell to) const;

  DraftLevel level_;
  std::vector<DraftLevel> past_, future_;
  std::string notice_;
  struct Stroke {
    Cell from;
    Brush brush;
    DraftLevel before;
    bool stepped = false;
  };
  std::optional<Stroke> stroke_;
};

}  // namespace content::editor
