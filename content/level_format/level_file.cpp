#include "content/level_format/level_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "content/setup/content_paths.h"
#include "platform/engine/float_chars.h"
#include "platform/engine/text.h"
#include "platform/files.h"

namespace content {

namespace {

constexpr size_t kMaxErrors = 20;
// Stands in a grid row for a character outside ASCII; a control byte, so never a symbol.
constexpr char kWidePlaceholder = '\x01';

struct Line {
  int number = 0;
  std::string_view text;
};

// Lines end at "\r\n", "\n" or a lone "\r", whichever editor wrote the file.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find_first_of("\r\n");
    lines.push_back({++number, text.substr(0, end)});
    if (end == std::string_view::npos) break;
    size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
  }
  return lines;
}

// ---- UTF-8: the file is text, and columns count characters, not bytes ----

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

size_t CharCount(std::string_view text) { return engine::Utf8CharCount(text); }

size_t ByteOffsetOfChar(std::string_view text, size_t chars) {
  return engine::Utf8ByteOffsetOfChar(text, chars);
}

// Tabs are blanks to the header and an unknown symbol to the grid, each with its own message;
// every other control character has no place in a level.
bool IsControl(char32_t cp) { return cp != '\t' && engine::IsControlCharacter(cp); }

std::string Hex(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

// A value echoed in a message, cut short so one line stays one line.
std::string Quoted(std::string_view value) {
  constexpr size_t kMaxShown = 40;
  return engine::Quoted(value, kMaxShown);
}

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

bool IsComment(std::string_view s) {
  size_t first = s.find_first_not_of(" \t");
  return first != std::string_view::npos && s.substr(first).starts_with("//");
}

// Leading and trailing blanks off, with the column (1-based) where what is left begins.
std::string_view Trim(std::string_view s, int& column) {
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(" \t");
  column += static_cast<int>(first);
  return s.substr(first, last - first + 1);
}

bool ParseWhole(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Seconds as a person writes them: "5", "2.5". No sign, no exponent, nothing that is not a
// plain decimal, so no value that is not a number can come of it.
bool ParseSeconds(std::string_view text, float& value) {
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  auto digits = [](std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
  };
  if (!digits(whole) || (point != std::string_view::npos && !digits(fraction))) return false;
  double parsed = 0;
  auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = static_cast<float>(parsed);
  return true;
}

bool IsPortalLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool IsKnownSymbol(char c) {
  using namespace symbol;
  static constexpr std::array kSymbols = {kEmpty, kGround,      kRunnerRight, kRunnerLeft,
                                          kCat,   kSpike,       kSaw,         kElectric,
                                          kPad,   kFadingLedge, kGate};
  return IsPortalLetter(c) || std::find(kSymbols.begin(), kSymbols.end(), c) != kSymbols.end();
}

std::string Describe(char c) {
  if (c == ' ') return "' ' (a space; empty air is '.')";
  if (c == '\t') return "a tab (empty air is '.')";
  if (!std::isprint(static_cast<unsigned char>(c))) {
    std::ostringstream out;
    out << "byte 0x" << std::hex << (static_cast<int>(c) & 0xff);
    return out.str();
  }
  return std::string("'") + c + "'";
}

class Parser {
 public:
  Parser(std::string_view text, std::string file) {
    // Editors that mark UTF-8 with a byte-order mark put it before the first line.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    lines_ = SplitLines(text);
    level_.file = std::move(file);
  }

  LevelParseResult Run() {
    // A file that is not clean text is refused before anything in it is read or echoed.
    if (CheckText()) ReadLevel();
    LevelParseResult result;
    if (errors_.empty()) {
      result.level = std::move(level_);
    } else {
      result.errors = std::move(errors_);
    }
    return result;
  }

 private:
  void ReadLevel() {
    size_t at = ReadHeader();
    if (at < lines_.size()) ReadGrid(at + 1);
    RequireKeys();
    if (gridLine_ > 0 && !level_.rows.empty()) CheckGrid();
  }

  // Every line well-formed UTF-8 with no control characters; false after reporting each one
  // that is not.
  bool CheckText() {
    for (const Line& line : lines_) {
      for (size_t at = 0; at < line.text.size();) {
        size_t start = at;
        engine::Utf8Char c = engine::DecodeUtf8(line.text, at);
        if (c.length == 0) {
          Error(line.number, static_cast<int>(start) + 1,
                "not UTF-8 text (byte 0x" + Hex(static_cast<unsigned char>(line.text[start]), 2) +
                    "): save the level as UTF-8");
          break;  // the rest of the line cannot be told apart into characters
        }
        at += c.length;
        if (IsControl(c.codePoint)) {
          Error(line.number, static_cast<int>(start) + 1,
                "a control character (U+" + Hex(static_cast<unsigned>(c.codePoint), 4) +
                    ") has no place in a level");
        }
      }
    }
    return errors_.empty();
  }

  // `column` counts bytes into the line (1-based); the message gives it in characters, as an
  // editor shows it.
  void Error(int line, int column, std::string message) {
    if (errors_.size() == kMaxErrors) {
      errors_.push_back({level_.file, 0, 0, "too many errors; the rest are not shown"});
    }
    if (errors_.size() > kMaxErrors) return;
    if (line > 0 && column > 0 && static_cast<size_t>(line) <= lines_.size()) {
      std::string_view text = lines_[static_cast<size_t>(line) - 1].text;
      size_t bytes = static_cast<size_t>(column) - 1;
      size_t beyond = bytes > text.size() ? bytes - text.size() : 0;
      column = static_cast<int>(CharCount(text.substr(0, bytes)) + beyond) + 1;
    }
    errors_.push_back({level_.file, line, column, std::move(message)});
  }

  // ---- The header: `key: value` lines up to `grid:` ----

  // Returns the index of the `grid:` line, or the number of lines when there is none.
  size_t ReadHeader() {
    for (size_t i = 0; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      if (IsBlank(line.text) || IsComment(line.text)) continue;
      int column = 1;
      std::string_view text = Trim(line.text, column);
      size_t colon = text.find(':');
      if (colon == std::string_view::npos) {
        Error(line.number, column, "expected 'key: value' or 'grid:'");
        continue;
      }
      int keyColumn = column;
      std::string_view key = Trim(text.substr(0, colon), keyColumn);
      int valueColumn = column + static_cast<int>(colon) + 1;
      std::string_view value = Trim(text.substr(colon + 1), valueColumn);
      if (key == "grid") {
        if (!value.empty()) Error(line.number, valueColumn, "the grid starts on the next line");
        gridLine_ = line.number;
        return i;
      }
      ReadKey(line.number, keyColumn, key, valueColumn, value);
    }
    return lines_.size();
  }

  void ReadKey(int line, int keyColumn, std::string_view key, int column, std::string_view value) {
    static constexpr std::array<std::string_view, 6> kKeys = {
        "coins", "stock", "tutorial", "tutorialStep2", "fadeAfter", "openAfter"};
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
      Error(line, keyColumn,
            "unknown key " + Quoted(key) +
                " (the keys are coins, stock, tutorial, tutorialStep2, fadeAfter, openAfter, "
                "then grid)");
      return;
    }
    auto [seen, fresh] = keyLines_.emplace(std::string(key), line);
    if (!fresh) {
      Error(line, keyColumn,
            "'" + std::string(key) + "' is given twice (first on line " +
                std::to_string(seen->second) + ")");
      return;
    }
    if (value.empty()) {
      Error(line, column, "'" + std::string(key) + "' has no value");
      return;
    }
    if (key == "coins") {
      if (!ParseWhole(value, level_.coins) || level_.coins < 1 || level_.coins > kMaxCoins) {
        Error(line, column,
              "coins must be a whole number from 1 to " + std::to_string(kMaxCoins) + ", not " +
                  Quoted(value));
      }
    } else if (key == "stock") {
      ReadStock(line, column, value);
    } else if (key == "fadeAfter" || key == "openAfter") {
      ReadSeconds(line, column, key, value);
    } else {
      ReadTutorial(line, column, key, value);
    }
  }

  void ReadSeconds(int line, int column, std::string_view key, std::string_view value) {
    float& seconds = key == "fadeAfter" ? level_.fadeAfter : level_.openAfter;
    float parsed = 0;
    if (!ParseSeconds(value, parsed) || parsed < kMinTimedSeconds || parsed > kMaxTimedSeconds) {
      Error(line, column,
            "'" + std::string(key) +
                "' is a number of seconds from 0.1 to 60 (like 5 or 2.5), not " + Quoted(value));
      return;
    }
    seconds = parsed;
  }

  // The hint is one line on the panel: longer text would run off its edges.
  void ReadTutorial(int line, int column, std::string_view key, std::string_view value) {
    if (CharCount(value) > kMaxTutorialLength) {
      Error(line, column + static_cast<int>(ByteOffsetOfChar(value, kMaxTutorialLength)),
            "a tutorial hint is at most " + std::to_string(kMaxTutorialLength) +
                " characters so it fits its panel");
    }
    (key == "tutorial" ? level_.tutorial : level_.tutorialStep2) = std::string(value);
  }

  // "box 1, steel 0, bounce 2": any of the three kinds, each at most once.
  void ReadStock(int line, int column, std::string_view value) {
    std::map<std::string, int, std::less<>> seen;
    bool ok = true;
    size_t start = 0;
    while (start <= value.size()) {
      size_t comma = value.find(',', start);
      std::string_view item = value.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      int itemColumn = column + static_cast<int>(start);
      item = Trim(item, itemColumn);
      ok = ReadStockItem(line, item, itemColumn, seen) && ok;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (ok && level_.stock.box + level_.stock.steel + level_.stock.bounce == 0) {
      Error(line, column, "the stock holds no tile: every level needs the player's tiles");
    }
  }

  bool ReadStockItem(int line, std::string_view item, int column,
                     std::map<std::string, int, std::less<>>& seen) {
    size_t space = std::min(item.find_first_of(" \t"), item.size());
    std::string_view kind = item.substr(0, space);
    int countColumn = column + static_cast<int>(space);
    std::string_view count = Trim(item.substr(space), countColumn);
    int* slot = kind == "box"      ? &level_.stock.box
                : kind == "steel"  ? &level_.stock.steel
                : kind == "bounce" ? &level_.stock.bounce
                                   : nullptr;
    if (!slot) {
      Error(line, column, "unknown tile " + Quoted(kind) + " in the stock (box, steel or bounce)");
      return false;
    }
    if (auto [it, fresh] = seen.emplace(std::string(kind), column); !fresh) {
      Error(line, column, "'" + std::string(kind) + "' is in the stock twice");
      return false;
    }
    if (!ParseWhole(count, *slot) || *slot < 0 || *slot > kMaxStockPerTile) {
      Error(line, countColumn,
            "the stock of '" + std::string(kind) + "' must be a whole number from 0 to " +
                std::to_string(kMaxStockPerTile));
      *slot = 0;
      return false;
    }
    return true;
  }

  void RequireKeys() {
    for (const char* key : {"coins", "stock"}) {
      if (!keyLines_.contains(key)) Error(0, 0, std::string("no '") + key + ":' line");
    }
    if (keyLines_.contains("tutorialStep2") && !keyLines_.contains("tutorial")) {
      Error(keyLines_["tutorialStep2"], 1, "'tutorialStep2' needs a 'tutorial' to follow");
    }
    if (gridLine_ == 0) Error(0, 0, "no 'grid:' line");
  }

  // ---- The grid ----

  void ReadGrid(size_t first) {
    int blankLine = 0;
    for (size_t i = first; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      if (IsComment(line.text)) continue;
      if (line.text.empty() || IsBlank(line.text)) {
        if (!blankLine) blankLine = line.number;
        continue;
      }
      if (blankLine) {
        Error(blankLine, 1, "a blank line inside the grid");
        blankLine = 0;
      }
      level_.rows.push_back(GridRow(line.text));
      rowLines_.push_back(line.number);
    }
    if (level_.rows.empty()) Error(gridLine_, 1, "the grid has no rows");
  }

  // One byte per cell: a character outside ASCII is never a symbol, so it stands in the row as
  // a placeholder byte and is remembered for its message.
  std::string GridRow(std::string_view text) {
    std::string row;
    for (size_t at = 0; at < text.size();) {
      size_t start = at;
      // The text was checked to be UTF-8 already.
      engine::Utf8Char c = engine::DecodeUtf8(text, at);
      at += std::max<size_t>(c.length, 1);
      if (c.codePoint < 0x80) {
        row += static_cast<char>(c.codePoint);
      } else {
        wideSymbols_[{level_.rows.size(), row.size()}] =
            std::string(text.substr(start, at - start));
        row += kWidePlaceholder;
      }
    }
    return row;
  }

  // The byte column (1-based) of a grid line's character number `chars` (0-based).
  int ByteColumnOf(int line, size_t chars) const {
    std::string_view text = lines_[static_cast<size_t>(line) - 1].text;
    size_t offset = ByteOffsetOfChar(text, chars);
    if (offset == text.size()) offset += chars - CharCount(text);
    return static_cast<int>(offset) + 1;
  }

  void CheckGrid() {
    const std::vector<std::string>& rows = level_.rows;
    level_.height = static_cast<int>(rows.size());
    level_.width = CommonWidth();
    bool sizeOk = CheckSize();
    for (size_t i = 0; i < rows.size(); ++i) {
      int width = static_cast<int>(rows[i].size());
      if (width != level_.width) {
        Error(rowLines_[i],
              ByteColumnOf(rowLines_[i], static_cast<size_t>(std::min(width, level_.width))),
              "this row is " + std::to_string(width) + " cells wide; the other rows are " +
                  std::to_string(level_.width));
        sizeOk = false;
      }
    }
    if (!sizeOk) return;
    for (int r = 0; r < level_.height; ++r) {
      for (int c = 0; c < level_.width; ++c) ReadCell({c, r});
    }
    CheckCharacters();
    CheckPortals();
    CheckClocksUsed();
  }

  // A clock with nothing on it is most likely a block drawn with the wrong symbol.
  void CheckClocksUsed() {
    auto check = [&](const char* key, const std::vector<Cell>& blocks, char symbol,
                     const char* what) {
      auto given = keyLines_.find(key);
      if (given == keyLines_.end() || !blocks.empty()) return;
      Error(given->second, 1,
            "'" + std::string(key) + "' is given but the grid has no " + what + " ('" + symbol +
                "')");
    };
    check("fadeAfter", level_.fadingLedges, symbol::kFadingLedge, "fading ledge");
    check("openAfter", level_.gates, symbol::kGate, "gate");
  }

  // The width most rows have, so that the odd row out is the one reported.
  int CommonWidth() const {
    std::map<size_t, int> counts;
    for (const std::string& row : level_.rows) ++counts[row.size()];
    size_t best = level_.rows.front().size();
    for (auto [width, count] : counts) {
      if (count > counts[best]) best = width;
    }
    return static_cast<int>(best);
  }

  bool CheckSize() {
    auto limit = [&](int value, int low, int high, const char* what) {
      if (value >= low && value <= high) return true;
      Error(gridLine_, 1,
            "the grid is " + std::to_string(value) + " cells " + what + "; a level is " +
                std::to_string(low) + " to " + std::to_string(high));
      return false;
    };
    bool wide = limit(level_.width, kMinLevelWidth, kMaxLevelWidth, "wide");
    bool tall = limit(level_.height, kMinLevelHeight, kMaxLevelHeight, "tall");
    return wide && tall;
  }

  int LineOf(Cell cell) const { return rowLines_[level_.height - 1 - cell.row]; }
  void CellError(Cell cell, std::string message) {
    Error(LineOf(cell), ByteColumnOf(LineOf(cell), static_cast<size_t>(cell.column)),
          std::move(message));
  }
  std::string Where(Cell cell) const {
    return "line " + std::to_string(LineOf(cell)) + ", column " + std::to_string(cell.column + 1);
  }

  void ReadCell(Cell cell) {
    using namespace symbol;
    char c = level_.At(cell);
    if (!IsKnownSymbol(c)) {
      auto wide = wideSymbols_.find(
          {static_cast<size_t>(level_.height - 1 - cell.row), static_cast<size_t>(cell.column)});
      CellError(cell, "unknown symbol " +
                          (wide != wideSymbols_.end() ? "'" + wide->second + "'" : Describe(c)));
      return;
    }
    switch (c) {
      case kRunnerRight:
      case kRunnerLeft:
        runners_.push_back(cell);
        break;
      case kCat:
        cats_.push_back(cell);
        break;
      case kSpike:
        level_.spikes.push_back(cell);
        break;
      case kSaw:
        level_.saws.push_back(cell);
        break;
      case kElectric:
        level_.electrics.push_back(cell);
        break;
      case kPad:
        level_.pads.push_back(cell);
        break;
      case kFadingLedge:
        level_.fadingLedges.push_back(cell);
        break;
      case kGate:
        level_.gates.push_back(cell);
        break;
      default:
        if (IsPortalLetter(c)) portalCells_[c].push_back(cell);
        break;
    }
  }

  // Exactly one runner and one cat, each standing on ground.
  void CheckCharacters() {
    if (OnlyOne(runners_, "runner ('>' or '<')")) {
      level_.runner = runners_.front();
      level_.runnerFacesRight = level_.At(level_.runner) == symbol::kRunnerRight;
      StandsOnGround(level_.runner, "the runner");
      Cell head{level_.runner.column, level_.runner.row + 1};
      if (!level_.Contains(head) || level_.At(head) != symbol::kEmpty) {
        CellError(level_.runner, "the runner is two cells tall: the cell above it must be '.'");
      }
    }
    if (OnlyOne(cats_, "cat ('@')")) {
      level_.cat = cats_.front();
      StandsOnGround(level_.cat, "the cat");
    }
  }

  bool OnlyOne(const std::vector<Cell>& found, const std::string& what) {
    if (found.empty()) {
      Error(gridLine_, 0, "the grid has no " + what);
      return false;
    }
    for (size_t i = 1; i < found.size(); ++i) {
      CellError(found[i], "a second " + what + "; the first is at " + Where(found[0]));
    }
    return found.size() == 1;
  }

  void StandsOnGround(Cell cell, const std::string& who) {
    Cell below{cell.column, cell.row - 1};
    if (level_.At(below) != symbol::kGround) {
      CellError(cell, who + " must stand on ground: put '#' under it");
    }
  }

  // Letters pair up: 'A' is the orange portal, 'a' its blue partner.
  void CheckPortals() {
    std::vector<char> pairsSeen;
    for (auto& [letter, cells] : portalCells_) {
      for (size_t i = 1; i < cells.size(); ++i) {
        CellError(cells[i], "a second portal '" + std::string(1, letter) + "'; the first is at " +
                                Where(cells[0]));
      }
      bool orange = std::isupper(static_cast<unsigned char>(letter));
      char partner = static_cast<char>(orange ? std::tolower(letter) : std::toupper(letter));
      if (!portalCells_.contains(partner)) {
        CellError(cells[0], std::string("portal '") + letter + "' has no " +
                                (orange ? "blue" : "orange") + " partner '" + partner + "'");
        continue;
      }
      if (!orange) continue;  // each pair is recorded once, from its orange side
      if (static_cast<int>(level_.portals.size()) == kMaxPortalPairs) {
        CellError(cells[0],
                  "a level has at most " + std::to_string(kMaxPortalPairs) + " portal pairs");
        continue;
      }
      level_.portals.push_back({letter, cells[0], portalCells_.at(partner)[0]});
    }
  }

  std::vector<Line> lines_;
  LevelDefinition level_;
  std::vector<LevelError> errors_;
  std::map<std::string, int, std::less<>> keyLines_;
  int gridLine_ = 0;
  std::vector<int> rowLines_;  // the file line of each grid row, top first
  std::vector<Cell> runners_, cats_;
  std::map<char, std::vector<Cell>> portalCells_;
  // Characters outside ASCII in the grid, by (row index from the top, column).
  std::map<std::pair<size_t, size_t>, std::string> wideSymbols_;
};

}  // namespace

// Reads a level file: a regular file only (a folder, a FIFO or a device is refused before a
// byte is read, so nothing can hang or run on for ever) and no more than kMaxLevelFileBytes.
// The one place level files are read, kept apart so a shared bounded reader can take its place.
// Only a regular file of a bounded size: a folder, a FIFO or /dev/zero given as a level says so
// at once instead of hanging or filling the memory.
std::optional<std::string> ReadLevelFileText(const std::string& path, std::string& problem) {
  engine::FileRead read = engine::Files::ReadRegular(path, kMaxLevelFileBytes);
  switch (read.outcome) {
    case engine::ReadOutcome::Read:
      return std::string(read.bytes.begin(), read.bytes.end());
    case engine::ReadOutcome::Missing:
      problem = "cannot open the level file";
      break;
    case engine::ReadOutcome::TooLarge:
      problem = "the level file is larger than " + std::to_string(kMaxLevelFileBytes / 1024) +
                " KiB: a level is a small text";
      break;
    case engine::ReadOutcome::NotRegular:
    case engine::ReadOutcome::Failed:
      problem = "cannot read the level file: " + read.problem;
      break;
  }
  return std::nullopt;
}

char LevelDefinition::At(Cell cell) const {
  if (!Contains(cell)) return symbol::kEmpty;
  return rows[height - 1 - cell.row][cell.column];
}

bool LevelDefinition::Contains(Cell cell) const {
  return cell.column >= 0 && cell.column < width && cell.row >= 0 && cell.row < height;
}

std::string LevelError::ToString() const {
  std::string text = engine::EchoedText(file, std::string_view::npos);
  if (line > 0) {
    text += ":" + std::to_string(line);
    if (column > 0) text += ":" + std::to_string(column);
  }
  return text + ": " + engine::EchoedText(message, std::string_view::npos);
}

std::string LevelParseResult::ErrorText() const {
  std::string text;
  for (const LevelError& error : errors) text += error.ToString() + "\n";
  return text;
}

LevelParseResult ParseLevel(std::string_view text, const std::string& file) {
  return Parser(text, file).Run();
}

LevelParseResult LoadLevelFile(const std::string& path) {
  std::string problem;
  std::optional<std::string> text = ReadLevelFileText(path, problem);
  if (!text) {
    LevelParseResult result;
    result.errors.push_back({path, 0, 0, problem});
    return result;
  }
  return ParseLevel(*text, path);
}

std::vector<std::string> ShippedLevelFiles() {
  std::vector<std::string> files;
  for (int n = 1;; ++n) {
    std::string path = ContentPath("levels/level" + std::to_string(n) + ".txt");
    // A folder that cannot be reached (a name too long, a loop of links) has no levels to list.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return files;
    files.push_back(path);
  }
}

}  // namespace content
