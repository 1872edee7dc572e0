/*
 * Edits a level in memory and keeps undo as whole copies of it. The public changes pass a lambda
 * to Step, which copies the level, runs the change and files the copy in past_ if something
 * differs; values outside the limits are refused before that, with a notice. A drag goes round
 * Step: BeginStroke keeps a copy, StrokeTo repaints from that copy, and EndStroke drops it. Cells
 * count rows from the bottom, while the stored rows run top line first.
 */
#include "content/editor/level_draft.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "content/level_format/level_writer.h"
#include "platform/engine/text.h"

namespace content::editor {

namespace {

bool IsPortalLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsRunner(char c) { return c == symbol::kRunnerRight || c == symbol::kRunnerLeft; }

// The two ends of a pair share a letter in different case: 'C' gives 'c', and 'c' gives 'C'.
char PartnerOf(char letter) {
  const auto c = static_cast<unsigned char>(letter);
  return static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
}

bool GridHas(const std::vector<std::string>& rows, char c) {
  return std::any_of(rows.begin(), rows.end(),
                     [c](const std::string& row) { return row.find(c) != std::string::npos; });
}

// A hint is one line of plain text within the panel's length.
bool IsHintLine(const std::string& text) {
  // The limit counts characters, not bytes, so an accented letter does not use it up faster.
  if (engine::Utf8CharCount(text) > kMaxTutorialLength) return false;
  for (size_t at = 0; at < text.size();) {
    engine::Utf8Char c = engine::DecodeUtf8(text, at);
    // A length of 0 has to end the loop here, as `at` would never advance past it.
    if (c.length == 0 || engine::IsControlCharacter(c.codePoint)) return false;
    at += c.length;
  }
  return true;
}

// A runner, a cat and a portal end are one cell each: a drag puts them where it ends.
bool PaintsOneCell(const Brush& brush) {
  if (brush.kind == Brush::Kind::Portal) return true;
  return brush.kind == Brush::Kind::Symbol &&
         (IsRunner(brush.symbol) || brush.symbol == symbol::kCat);
}

}  // namespace

// Empty air and portal letters are left out: the eraser and the portal brush put those down.
bool IsPaintableSymbol(char c) {
  using namespace symbol;
  static constexpr char kPaintable[] = {kGround, kRunnerRight, kRunnerLeft, kCat,  kSpike,
                                        kSaw,    kElectric,    kPad,        kGate, kFadingLedge};
  return std::find(std::begin(kPaintable), std::end(kPaintable), c) != std::end(kPaintable);
}

LevelDraft::LevelDraft() {
  level_.width = kStartWidth;
  level_.height = kStartHeight;
  level_.rows.assign(kStartHeight, std::string(kStartWidth, symbol::kEmpty));
  // The last stored line is the bottom of the level, so the floor lies in row 0.
  level_.rows.back() = std::string(kStartWidth, symbol::kGround);
  level_.stock.box = 1;
  level_.coins = kStartCoins;
}

std::optional<LevelDraft> LevelDraft::FromLevel(const LevelDefinition& level) {
  if (level.width < kMinLevelWidth || level.width > kMaxLevelWidth ||
      level.height < kMinLevelHeight || level.height > kMaxLevelHeight ||
      static_cast<int>(level.rows.size()) != level.height) {
    return std::nullopt;
  }
  // The fields are copied directly rather than through Step, so the loaded level starts with no
  // undo steps and cannot be undone back into the start grid.
  LevelDraft draft;
  DraftLevel& d = draft.level_;
  d.width = level.width;
  d.height = level.height;
  d.rows = level.rows;
  d.stock = level.stock;
  d.coins = level.coins;
  d.fadeAfter = level.fadeAfter;
  d.openAfter = level.openAfter;
  d.tutorial = level.tutorial;
  d.tutorialStep2 = level.tutorialStep2;
  return draft;
}

bool LevelDraft::Contains(Cell cell) const {
  return cell.column >= 0 && cell.column < level_.width && cell.row >= 0 &&
         cell.row < level_.height;
}

char LevelDraft::At(Cell cell) const {
  if (!Contains(cell)) return symbol::kEmpty;
  // Row 0 is the bottom: at height 7 it reads rows[6], and row 6 reads rows[0].
  return level_
      .rows[static_cast<size_t>(level_.height - 1 - cell.row)][static_cast<size_t>(cell.column)];
}

std::string LevelDraft::Text() const {
  LevelDefinition level;
  level.width = level_.width;
  level.height = level_.height;
  level.rows = level_.rows;
  level.stock = level_.stock;
  level.coins = level_.coins;
  level.fadeAfter = level_.fadeAfter;
  level.openAfter = level_.openAfter;
  level.tutorial = level_.tutorial;
  level.tutorialStep2 = level_.tutorialStep2;
  return WriteLevel(level);
}

// The comparison covers the whole level, so painting ground over ground files nothing and keeps
// the redo steps. A real change drops them, as they no longer follow from this level. The notice
// is cleared before the change runs, so one that PlacePortal sets inside it is still there
// afterwards.
template <typename Change>
bool LevelDraft::Step(Change change) {
  notice_.clear();
  DraftLevel before = level_;
  change();
  if (level_ == before) return false;
  past_.push_back(std::move(before));
  future_.clear();
  return true;
}

// The cell must lie inside the grid: PlaceBrush checks that before it or PlacePortal comes here.
void LevelDraft::Set(Cell cell, char c) {
  char& at = level_.rows[static_cast<size_t>(level_.height - 1 - cell.row)]
                        [static_cast<size_t>(cell.column)];
  const char old = at;
  at = c;
  // A pair is placed and removed whole: half a pair is a wall to the runner's probe.
  if (IsPortalLetter(old) && old != c) ErasePartnerOf(old);
}

void LevelDraft::ErasePartnerOf(char letter) {
  const char partner = PartnerOf(letter);
  for (std::string& row : level_.rows)
    std::replace(row.begin(), row.end(), partner, symbol::kEmpty);
}

void LevelDraft::PlaceBrush(Cell cell, const Brush& brush) {
  // Cells outside are passed over, so a line that runs off the grid still paints the part inside.
  if (!Contains(cell)) return;
  if (brush.kind == Brush::Kind::Portal) {
    PlacePortal(cell);
    return;
  }
  const char c = brush.kind == Brush::Kind::Eraser ? symbol::kEmpty : brush.symbol;
  // A level has one runner and one cat, so placing another is taken as moving the one there was:
  // what a player placing it somewhere else wants, rather than a second one to erase by hand.
  if (IsRunner(c) || c == symbol::kCat) {
    for (int r = 0; r < level_.height; ++r) {
      for (int col = 0; col < level_.width; ++col) {
        const char there = At({col, r});
        // Both runner symbols count as the one runner: placing the left-facing one removes a
        // right-facing one elsewhere. A cat removes only other cats.
        if (Cell{col, r} != cell && (there == c || (IsRunner(c) && IsRunner(there)))) {
          Set({col, r}, symbol::kEmpty);
        }
      }
    }
  }
  Set(cell, c);
}

// A pair's ends go down one after the other: the first as the orange end of the first letter
// free, the next as its blue partner.
void LevelDraft::PlacePortal(Cell cell) {
  // Kept for the refusal at the end, which must also give back what the next line clears, such as
  // a ground cell.
  const std::vector<std::string> before = level_.rows;
  // Emptying the cell first takes a portal end standing here away with its partner, so their
  // letter counts as free in the search below.
  Set(cell, symbol::kEmpty);
  int pairs = 0;
  char free = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const bool orange = GridHas(level_.rows, letter);
    const bool blue = GridHas(level_.rows, PartnerOf(letter));
    // One end without the other is a pair still being placed, and it is finished before a new one
    // begins: with 'B' down and no 'b', this press puts 'b', even if 'A' is free.
    if (orange != blue) {
      Set(cell, orange ? PartnerOf(letter) : letter);
      return;
    }
    if (orange) {
      ++pairs;
    } else if (!free) {
      free = letter;
    }
  }
  if (pairs >= kMaxPortalPairs) {
    notice_ = "A level holds at most " + std::to_string(kMaxPortalPairs) + " portal pairs";
    // With the rows back as they were, Step finds no difference and files no undo step.
    level_.rows = before;
    return;
  }
  Set(cell, free);
}

// The line stays in the row or column of `from`. From column 2, row 1 to column 5, row 3 the drag
// moved 3 across and 2 up, so it gives columns 2 to 5 of row 1. A tie goes along the row.
std::vector<Cell> LevelDraft::LineCells(Cell from, Cell to) const {
  std::vector<Cell> cells;
  const bool alongRow = std::abs(to.column - from.column) >= std::abs(to.row - from.row);
  const int start = alongRow ? from.column : from.row;
  const int end = alongRow ? to.column : to.row;
  const int step = end >= start ? 1 : -1;
  for (int i = start;; i += step) {
    cells.push_back(alongRow ? Cell{i, from.row} : Cell{from.column, i});
    // Tested after the push, so `to` is included and a line that starts and ends in one cell still
    // gives that cell.
    if (i == end) break;
  }
  return cells;
}

bool LevelDraft::Paint(Cell cell, const Brush& brush) {
  return Step([&] { PlaceBrush(cell, brush); });
}

bool LevelDraft::PaintLine(Cell from, Cell to, const Brush& brush) {
  return Step([&] {
    if (PaintsOneCell(brush)) {
      PlaceBrush(to, brush);
      return;
    }
    for (Cell cell : LineCells(from, to)) PlaceBrush(cell, brush);
  });
}

bool LevelDraft::Resize(int width, int height) {
  if (width < kMinLevelWidth || width > kMaxLevelWidth || height < kMinLevelHeight ||
      height > kMaxLevelHeight) {
    // Refused before Step, which would clear the notice; the level and both histories stay
    // untouched.
    notice_ = "A level is " + std::to_string(kMinLevelWidth) + " to " +
              std::to_string(kMaxLevelWidth) + " cells wide and " +
              std::to_string(kMinLevelHeight) + " to " + std::to_string(kMaxLevelHeight) + " tall";
    return false;
  }
  return Step([&] {
    const std::vector<std::string> old = level_.rows;
    std::vector<std::string> rows(static_cast<size_t>(height),
                                  std::string(static_cast<size_t>(width), symbol::kEmpty));
    // At still needs the old height to find its line, so width and height are stored only after
    // this copy. Going from height 7 to 5, row 0 moves from rows[6] to rows[4], and rows 5 and 6
    // are dropped.
    for (int r = 0; r < std::min(height, level_.height); ++r) {
      for (int c = 0; c < std::min(width, level_.width); ++c) {
        rows[static_cast<size_t>(height - 1 - r)][static_cast<size_t>(c)] = At({c, r});
      }
    }
    level_.rows = std::move(rows);
    level_.width = width;
    level_.height = height;
    // A pair cut in half by the new edge goes whole; a pair still being placed stays open.
    for (char letter = 'A'; letter <= 'z'; ++letter) {
      // The range from 'A' to 'z' also holds a few characters between 'Z' and 'a' that are no
      // letters.
      if (!IsPortalLetter(letter)) continue;
      const char partner = PartnerOf(letter);
      // The old grid tells the two cases apart: if 'a' was there and is now cut off, the 'A' left
      // over goes; if 'a' was never placed, 'A' stays and waits for it.
      if (GridHas(level_.rows, letter) && !GridHas(level_.rows, partner) && GridHas(old, partner)) {
        // The partner's partner is the letter itself, so this clears the end that was left.
        ErasePartnerOf(partner);
      }
    }
  });
}

bool LevelDraft::SetStock(StockKind kind, int count) {
  if (count < 0 || count > kMaxStockPerTile) {
    notice_ = "A tile's stock is 0 to " + std::to_string(kMaxStockPerTile);
    return false;
  }
  return Step([&] {
    int& slot = kind == StockKind::Box     ? level_.stock.box
                : kind == StockKind::Steel ? level_.stock.steel
                                           : level_.stock.bounce;
    slot = count;
  });
}

bool LevelDraft::SetCoins(int coins) {
  if (coins < 1 || coins > kMaxCoins) {
    notice_ = "A win gives 1 to " + std::to_string(kMaxCoins) + " coins";
    return false;
  }
  return Step([&] { level_.coins = coins; });
}

bool LevelDraft::SetFadeAfter(float seconds) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(seconds >= kMinTimedSeconds && seconds <= kMaxTimedSeconds)) {
    notice_ = "A clock runs 0.1 to 60 seconds";
    return false;
  }
  return Step([&] { level_.fadeAfter = seconds; });
}

bool LevelDraft::SetOpenAfter(float seconds) {
  if (!(seconds >= kMinTimedSeconds && seconds <= kMaxTimedSeconds)) {
    notice_ = "A clock runs 0.1 to 60 seconds";
    return false;
  }
  return Step([&] { level_.openAfter = seconds; });
}

bool LevelDraft::SetTutorial(const std::string& text) {
  if (!IsHintLine(text)) {
    notice_ = "A hint is one line of at most " + std::to_string(kMaxTutorialLength) + " characters";
    return false;
  }
  return Step([&] { level_.tutorial = text; });
}

bool LevelDraft::SetTutorialStep2(const std::string& text) {
  if (!IsHintLine(text)) {
    notice_ = "A hint is one line of at most " + std::to_string(kMaxTutorialLength) + " characters";
    return false;
  }
  return Step([&] { level_.tutorialStep2 = text; });
}

// The rows must match the width and height given, since At and Set index by them.
bool LevelDraft::ReplaceWith(const DraftLevel& level) {
  return Step([&] { level_ = level; });
}

void LevelDraft::BeginStroke(Cell from, const Brush& brush) {
  notice_.clear();
  stroke_ = Stroke{from, brush, level_, false};
  // Paints the pressed cell at once, so a press without a drag is already a stroke.
  StrokeTo(from);
}

void LevelDraft::StrokeTo(Cell to) {
  if (!stroke_) return;
  // Starting over from the copy gives back the cells the drag has since left.
  level_ = stroke_->before;
  if (PaintsOneCell(stroke_->brush)) {
    PlaceBrush(to, stroke_->brush);
  } else {
    for (Cell cell : LineCells(stroke_->from, to)) PlaceBrush(cell, stroke_->brush);
  }
  const bool changed = !(level_ == stroke_->before);
  // Only the first change of a stroke files a step; later moves repaint under the same one.
  if (changed && !stroke_->stepped) {
    past_.push_back(stroke_->before);
    future_.clear();
    stroke_->stepped = true;
  } else if (!changed && stroke_->stepped) {
    // The drag came back to where nothing differs, for example to a ground cell it started on with
    // ground, so its own step, the last in past_, is taken out again.
    past_.pop_back();
    stroke_->stepped = false;
  }
}

void LevelDraft::EndStroke() { stroke_.reset(); }

bool LevelDraft::Undo() {
  if (past_.empty()) return false;
  // With the stroke ended, a later StrokeTo does nothing; otherwise it would put the stroke's copy
  // over the undone level.
  EndStroke();
  future_.push_back(std::move(level_));
  level_ = std::move(past_.back());
  past_.pop_back();
  notice_.clear();
  return true;
}

bool LevelDraft::Redo() {
  if (future_.empty()) return false;
  EndStroke();
  // Pushed without going through Step, which would clear the redo steps still to come.
  past_.push_back(std::move(level_));
  level_ = std::move(future_.back());
  future_.pop_back();
  notice_.clear();
  return true;
}

}  // namespace content::editor
