/*
 * Turns a level into a share code and back. EncodeLevelCode checks the level, packs it into one
 * BitWriter and puts the version and a check before the text; Decode verifies those two and hands
 * the remaining bits to GetLevel. The fields carry no tags, so the Put functions and their Get
 * partners must keep the same order and bit widths. On the way back any step may throw a Refusal,
 * which DecodeLevelCode turns into the error text. What GetLevel decodes is returned only after a
 * trip through WriteLevel and ParseLevel.
 */
#include "content/level_format/level_code.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "content/level_format/code_bits.h"
#include "content/level_format/level_writer.h"
#include "platform/engine/bit_cast.h"

namespace content {

namespace {

// ---- The form (content/levels/README.md, "Share codes") ----

constexpr std::string_view kPrefix = "pp";
constexpr char kVersionEnd = '-';
// At most 999999, so TakeVersion's sum cannot overflow 32 bits.
constexpr size_t kMostVersionDigits = 6;
constexpr int kCheckBits = 24;
constexpr size_t kCheckCharacters = 4;  // 24 bits at 6 a character
constexpr std::uint32_t kCheckMask = (1u << kCheckBits) - 1;

// Four bits reach 15, so a code can name up to 19 by 18 cells; GetLevel must still check the size
// after reading it.
constexpr int kSizeBits = 4;    // width − 4 and height − 3
// Ten bits reach 1023 while the largest stock is 999, so 1000 to 1023 are refused on reading.
constexpr int kStockBits = 10;  // box × 100 + steel × 10 + bounce
constexpr int kStockValues = 1000;
// Coins are mostly a multiple of 50: 1 + 6 bits for 50 to 3,200, else 1 + 17 bits for any.
constexpr int kCoinsStep = 50;
constexpr int kSteppedCoinsBits = 6;
constexpr int kCoinsBits = 17;
static_assert((1 << kCoinsBits) > kMaxCoins);

// The terrain: one bit a cell (1 for ground), raw or as runs of equal bits.
constexpr int kRunOrder = 1;
// The other cells, in reading order: a kind, then how many cells were skipped since the last
// one, then for a portal its letter.
constexpr int kKindBits = 4;
// Order 2 gives gaps of 0 to 3 cells three bits each; longer gaps take more.
constexpr int kGapOrder = 2;
constexpr int kLetterBits = 5;
// A symbol's index here is the kind written into a code, so reordering or inserting entries
// changes what existing codes mean. Index 0 is only a filler, because kind 0 ends the list.
constexpr std::array<char, 10> kSymbolOfKind = {0,
                                                symbol::kRunnerRight,
                                                symbol::kRunnerLeft,
                                                symbol::kCat,
                                                symbol::kSpike,
                                                symbol::kSaw,
                                                symbol::kElectric,
                                                symbol::kPad,
                                                symbol::kFadingLedge,
                                                symbol::kGate};
constexpr std::uint32_t kEndOfCells = 0;
// The portal kinds follow the table's last index, 9: they have no entry there, as their symbol
// comes from the letter written after the gap.
constexpr std::uint32_t kOrangePortal = 10;
constexpr std::uint32_t kBluePortal = 11;

// A clock in tenths of a second when it is one (1 + 10 bits), else the float itself (1 + 32).
constexpr int kTenthsBits = 10;

// Tutorial text: its length in bytes, then five bits a byte for the usual ones.
constexpr size_t kMaxTutorialBytes =
    kMaxTutorialLength * 4;  // UTF-8: four bytes at most a character
// Values 0 to 25 are a to z, 26 to 29 index kTextSymbols, and 30 and 31 announce a longer form,
// which uses up all 32 values.
constexpr int kTextBits = 5;
constexpr std::string_view kTextSymbols = " ,:.";  // after a–z, at 26 to 29
constexpr std::uint32_t kCapital = 30;             // then a letter: A–Z
constexpr std::uint32_t kAnyByte = 31;             // then the byte

bool IsGround(char c) { return c == symbol::kGround; }
bool IsTerrain(char c) { return c == symbol::kGround || c == symbol::kEmpty; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Writer and reader both ask this of the finished grid to know whether a clock is in the code, so
// no flag bit is spent on it.
bool GridHas(const std::vector<std::string>& rows, char c) {
  return std::any_of(rows.begin(), rows.end(),
                     [c](const std::string& row) { return row.find(c) != std::string::npos; });
}

// ---- Writing ----

void CheckEncodable(const LevelDefinition& level) {
  // The writers below rely on these checks: PutRuns reads the first bit unasked, the size fields
  // subtract the minimums in unsigned arithmetic, and PutOtherCells expects each symbol to have a
  // kind.
  int height = static_cast<int>(level.rows.size());
  int width = level.rows.empty() ? 0 : static_cast<int>(level.rows[0].size());
  if (width < kMinLevelWidth || width > kMaxLevelWidth || height < kMinLevelHeight ||
      height > kMaxLevelHeight) {
    throw std::invalid_argument("a level code holds a grid of 4 to 16 by 3 to 14 cells");
  }
  for (const std::string& row : level.rows) {
    if (static_cast<int>(row.size()) != width) {
      throw std::invalid_argument("a level code holds a grid whose rows are equally wide");
    }
    for (char c : row) {
      // The search starts after the filler at index 0, so a zero byte in a row is not taken for a
      // symbol.
      bool known =
          IsTerrain(c) || IsLetter(c) ||
          std::find(kSymbolOfKind.begin() + 1, kSymbolOfKind.end(), c) != kSymbolOfKind.end();
      if (!known) throw std::invalid_argument("a level code holds the format's symbols only");
    }
  }
  // Each count must be a single decimal digit, or it would spill into its neighbour when the three
  // are packed into one number.
  auto inStock = [](int n) { return n >= 0 && n <= kMaxStockPerTile; };
  if (!inStock(level.stock.box) || !inStock(level.stock.steel) || !inStock(level.stock.bounce) ||
      level.coins < 1 || level.coins > kMaxCoins) {
    throw std::invalid_argument("a level code holds 0 to 9 of each tile and 1 to 100000 coins");
  }
  // The limit is in bytes, the same one GetText applies to the length it reads.
  if (level.tutorial.size() > kMaxTutorialBytes || level.tutorialStep2.size() > kMaxTutorialBytes) {
    throw std::invalid_argument("a level code holds tutorial lines of at most 44 characters");
  }
}

void PutCoins(BitWriter& out, int coins) {
  // 150 coins become a 1 and then 150 / 50 − 1 = 2 in six bits; 3,200 gives 63, the largest that
  // fits. 75 is no multiple and 3,250 is too large, so both are written whole after a 0.
  bool stepped = coins % kCoinsStep == 0 && coins >= kCoinsStep &&
                 coins / kCoinsStep <= (1 << kSteppedCoinsBits);
  out.Put(stepped ? 1 : 0, 1);
  if (stepped) {
    out.Put(static_cast<std::uint32_t>(coins / kCoinsStep - 1), kSteppedCoinsBits);
  } else {
    out.Put(static_cast<std::uint32_t>(coins), kCoinsBits);
  }
}

// A cell that is neither ground nor air carries the bit of the cell before it, which never
// starts a new run; the reader takes such cells from the list that follows.
std::vector<bool> TerrainBits(const std::string& cells) {
  std::vector<bool> bits(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    // The row "#@." gives 1, 1, 0: the cat continues the ground run before it. Several such cells
    // in a row all repeat the last terrain bit, and at the very start they count as air.
    bits[i] = IsTerrain(cells[i]) ? IsGround(cells[i]) : (i > 0 && bits[i - 1]);
  }
  return bits;
}

void PutRuns(BitWriter& out, const std::vector<bool>& bits) {
  // Only the first run's value is written, since the values alternate from there. Bits 1 1 1 0 0
  // become a 1, then the lengths less one: 2 and 1.
  out.Put(bits[0] ? 1 : 0, 1);
  size_t start = 0;
  // The loop goes one step past the last bit so that the final run is written too.
  for (size_t i = 1; i <= bits.size(); ++i) {
    if (i < bits.size() && bits[i] == bits[start]) continue;
    out.PutGolomb(static_cast<std::uint32_t>(i - start - 1), kRunOrder);
    start = i;
  }
}

// Raw or as runs, whichever is shorter: runs of one cell each cost twice the raw bits.
void PutTerrain(BitWriter& out, const std::string& cells) {
  std::vector<bool> bits = TerrainBits(cells);
  BitWriter runs;
  PutRuns(runs, bits);
  // The flag costs the same either way and is left out of the comparison; a tie goes to the raw
  // form.
  bool asRuns = runs.Bits() < bits.size();
  out.Put(asRuns ? 1 : 0, 1);
  if (asRuns) {
    PutRuns(out, bits);
  } else {
    for (bool bit : bits) out.Put(bit ? 1 : 0, 1);
  }
}

void PutOtherCells(BitWriter& out, const std::string& cells) {
  // Gaps count from the cell after the last one written: cells 5 and 8 are stored as gaps 5 and 2.
  size_t next = 0;  // the first cell not yet passed
  for (size_t i = 0; i < cells.size(); ++i) {
    char c = cells[i];
    if (IsTerrain(c)) continue;
    bool orange = c >= 'A' && c <= 'Z';
    std::uint32_t kind =
        IsLetter(c)
            ? (orange ? kOrangePortal : kBluePortal)
            : static_cast<std::uint32_t>(std::find(kSymbolOfKind.begin(), kSymbolOfKind.end(), c) -
                                         kSymbolOfKind.begin());
    out.Put(kind, kKindBits);
    out.PutGolomb(static_cast<std::uint32_t>(i - next), kGapOrder);
    if (IsLetter(c)) out.Put(static_cast<std::uint32_t>(c - (orange ? 'A' : 'a')), kLetterBits);
    next = i + 1;
  }
  // No count is written ahead of the list, so this kind is what stops the reader, even when the
  // list is empty.
  out.Put(kEndOfCells, kKindBits);
}

void PutSeconds(BitWriter& out, float seconds) {
  double tenths = std::round(static_cast<double>(seconds) * 10);
  // The short form is taken only if dividing the tenths by ten gives back the very same float, so
  // no clock changes by being shared. 2.5 is stored as 24 in ten bits; 2.55 is no whole number of
  // tenths and keeps its 32 bits.
  bool inTenths =
      tenths >= 1 && tenths <= (1 << kTenthsBits) && static_cast<float>(tenths / 10) == seconds;
  out.Put(inTenths ? 1 : 0, 1);
  if (inTenths) {
    out.Put(static_cast<std::uint32_t>(tenths) - 1, kTenthsBits);
  } else {
    out.Put(engine::BitCast<std::uint32_t>(seconds), 32);
  }
}

void PutText(BitWriter& out, const std::string& text) {
  // The length counts bytes, not characters or five-bit groups. In "Hi a" it is 4, followed by 30
  // 7 for H, 8 for i, 26 for the blank and 0 for a. A character outside ASCII goes byte by byte,
  // at 13 bits each.
  out.PutGolomb(static_cast<std::uint32_t>(text.size()), 0);
  for (char c : text) {
    size_t symbol = kTextSymbols.find(c);
    if (c >= 'a' && c <= 'z') {
      out.Put(static_cast<std::uint32_t>(c - 'a'), kTextBits);
    } else if (symbol != std::string_view::npos) {
      out.Put(static_cast<std::uint32_t>(26 + symbol), kTextBits);
    } else if (c >= 'A' && c <= 'Z') {
      out.Put(kCapital, kTextBits);
      out.Put(static_cast<std::uint32_t>(c - 'A'), kTextBits);
    } else {
      out.Put(kAnyByte, kTextBits);
      out.Put(static_cast<unsigned char>(c), 8);
    }
  }
}

// The writer and the check in Decode both build the head here, so the check covers the version as
// well as the body.
std::string Head(std::uint32_t version) {
  return std::string(kPrefix) + std::to_string(version) + kVersionEnd;
}

// ---- Reading ----

struct Refusal {
  // Thrown from any depth of the reader and caught in DecodeLevelCode alone, so the Get functions
  // need no error results.
  std::string message;
};

[[noreturn]] void Refuse(std::string message) { throw Refusal{std::move(message)}; }

// BitReader gives zeros past its end, and zeros are often valid values. This has to be called
// before such a value can steer the reading or leave it.
void NotRunOut(const BitReader& in) {
  if (in.RanOut()) Refuse("damaged: it ends before its level does");
}

// Blanks around it go, and line breaks inside it; the copy is bounded by the longest code.
std::string Cleaned(std::string_view code) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = code.find_first_not_of(kBlanks);
  // Nothing but blanks becomes an empty text, which TakeVersion then refuses.
  if (first == std::string_view::npos) return "";
  code = code.substr(first, code.find_last_not_of(kBlanks) - first + 1);
  std::string text;
  text.reserve(std::min(code.size(), kMaxLevelCodeLength));
  for (char c : code) {
    // Only line breaks are dropped here; a space or tab between the characters stays in the text.
    if (c == '\r' || c == '\n') continue;
    // Tested before appending, so a code of exactly the longest length passes and one more
    // character is refused.
    if (text.size() == kMaxLevelCodeLength)
      Refuse("too long: a level code is at most " + std::to_string(kMaxLevelCodeLength) +
             " characters");
    text += c;
  }
  return text;
}

// "pp1-": returns the version and leaves `text` at what follows the dash.
std::uint32_t TakeVersion(std::string_view& text) {
  if (!text.starts_with(kPrefix)) Refuse("not a level code");
  size_t digits = 0;
  // Counts up to one digit more than allowed, so seven digits are seen as too many without
  // scanning on through a longer run.
  while (kPrefix.size() + digits < text.size() && digits <= kMostVersionDigits &&
         std::isdigit(static_cast<unsigned char>(text[kPrefix.size() + digits]))) {
    ++digits;
  }
  size_t end = kPrefix.size() + digits;
  // The tests run in this order so that `end` is known to be inside the text before it is indexed.
  // A leading zero is refused, which gives a version one spelling and rules out version 0;
  // Decode's check relies on that when it rebuilds the head.
  if (digits == 0 || digits > kMostVersionDigits || end >= text.size() ||
      text[end] != kVersionEnd || text[kPrefix.size()] == '0') {
    Refuse("not a level code");
  }
  std::uint32_t version = 0;
  for (char c : text.substr(kPrefix.size(), digits))
    version = version * 10 + static_cast<std::uint32_t>(c - '0');
  text.remove_prefix(end + 1);
  return version;
}

std::vector<bool> GetTerrain(BitReader& in, size_t cells) {
  std::vector<bool> bits;
  bits.reserve(cells);
  if (in.Get(1) == 0) {
    while (bits.size() < cells) bits.push_back(in.Get(1) != 0);
  } else {
    bool bit = in.Get(1) != 0;
    // Stops once the bits run out, rather than filling the grid with runs made of zeros.
    while (bits.size() < cells && !in.RanOut()) {
      std::uint32_t run = in.GetGolomb(kRunOrder);
      // `run` is the length less one: with 3 cells left, 2 still fits and 3 is refused. This also
      // bounds the insert below.
      if (run >= cells - bits.size()) Refuse("damaged: its ground runs past the grid");
      bits.insert(bits.end(), run + 1, bit);
      bit = !bit;
    }
  }
  NotRunOut(in);
  return bits;
}

// Writes the other cells into `cells`, which holds the terrain.
void GetOtherCells(BitReader& in, std::string& cells) {
  size_t next = 0;
  while (true) {
    std::uint32_t kind = in.Get(kKindBits);
    // Without this, the zeros past the end would read as kEndOfCells and a cut-off list would look
    // complete.
    NotRunOut(in);
    if (kind == kEndOfCells) return;
    if (kind > kBluePortal) Refuse("damaged: a cell of no kind the game has");
    std::uint32_t gap = in.GetGolomb(kGapOrder);
    NotRunOut(in);
    // `next` never exceeds the grid's size, so the subtraction cannot wrap. With 12 cells and
    // `next` at 10 only gaps 0 and 1 pass; after the last cell none does.
    if (gap >= cells.size() - next) Refuse("damaged: a cell beyond the grid");
    size_t at = next + gap;
    if (kind < kOrangePortal) {
      cells[at] = kSymbolOfKind[kind];
    } else {
      std::uint32_t letter = in.Get(kLetterBits);
      if (letter >= 26) Refuse("damaged: a portal of no letter");
      cells[at] = static_cast<char>((kind == kOrangePortal ? 'A' : 'a') + letter);
    }
    next = at + 1;
  }
}

float GetSeconds(BitReader& in) {
  // Undoes PutSeconds with the same division, so 24 becomes exactly 2.5. The raw form below can
  // hold any bit pattern; its range is left to ParseLevel, which takes 0.1 to 60 seconds.
  if (in.Get(1) != 0) return static_cast<float>((in.Get(kTenthsBits) + 1) / 10.0);
  return engine::BitCast<float>(in.Get(32));
}

std::string GetText(BitReader& in) {
  std::uint32_t size = in.GetGolomb(0);
  NotRunOut(in);
  // Checked before the reserve and the loop, so a damaged length cannot ask for a large buffer.
  if (size > kMaxTutorialBytes) Refuse("damaged: a tutorial line longer than a level may hold");
  std::string text;
  text.reserve(size);
  while (text.size() < size) {
    std::uint32_t value = in.Get(kTextBits);
    NotRunOut(in);
    if (value < 26) {
      text += static_cast<char>('a' + value);
    } else if (value < kCapital) {
      text += kTextSymbols[value - 26];
    } else if (value == kCapital) {
      // If the bits end here the letter reads as 0 and passes as an A; the next check for running
      // out, in the loop or after it, refuses the text.
      std::uint32_t letter = in.Get(kTextBits);
      if (letter >= 26) Refuse("damaged: a capital of no letter");
      text += static_cast<char>('A' + letter);
    } else {
      auto byte = static_cast<unsigned char>(in.Get(8));
      // The written text is read back line by line: a line break here would be a line of its own.
      if (byte < 0x20 || byte == 0x7f) Refuse("damaged: a control character in a tutorial line");
      text += static_cast<char>(byte);
    }
  }
  NotRunOut(in);
  return text;
}

LevelDefinition GetLevel(BitReader& in) {
  LevelDefinition level;
  // From here on the fields are read in exactly the order EncodeLevelCode writes them.
  level.width = static_cast<int>(in.Get(kSizeBits)) + kMinLevelWidth;
  level.height = static_cast<int>(in.Get(kSizeBits)) + kMinLevelHeight;
  NotRunOut(in);
  if (level.width > kMaxLevelWidth || level.height > kMaxLevelHeight) {
    Refuse("damaged: a grid of " + std::to_string(level.width) + " by " +
           std::to_string(level.height) + " cells, beyond the 16 by 14 a level may be");
  }
  std::uint32_t stock = in.Get(kStockBits);
  if (stock >= kStockValues) Refuse("damaged: a stock of more than 9 of a tile");
  // Takes the decimal digits apart: 102 is one box, no steel and two bounce.
  level.stock = {static_cast<int>(stock / 100), static_cast<int>(stock / 10 % 10),
                 static_cast<int>(stock % 10)};
  // A stored 2 is 150 coins. The 17-bit form can also give 0 or more than the most coins allowed,
  // which ParseLevel refuses later.
  level.coins = in.Get(1) != 0 ? (static_cast<int>(in.Get(kSteppedCoinsBits)) + 1) * kCoinsStep
                               : static_cast<int>(in.Get(kCoinsBits));
  NotRunOut(in);
  auto cells = static_cast<size_t>(level.width * level.height);
  std::vector<bool> ground = GetTerrain(in, cells);
  std::string grid(cells, symbol::kEmpty);
  for (size_t i = 0; i < cells; ++i) grid[i] = ground[i] ? symbol::kGround : symbol::kEmpty;
  GetOtherCells(in, grid);
  for (int r = 0; r < level.height; ++r) {
    level.rows.push_back(
        grid.substr(static_cast<size_t>(r * level.width), static_cast<size_t>(level.width)));
  }
  // A grid without the block has no clock in its code, and the level keeps its default value.
  if (GridHas(level.rows, symbol::kFadingLedge)) level.fadeAfter = GetSeconds(in);
  if (GridHas(level.rows, symbol::kGate)) level.openAfter = GetSeconds(in);
  level.tutorial = GetText(in);
  level.tutorialStep2 = GetText(in);
  if (!in.AtEnd()) Refuse("damaged: it goes on past its level's end");
  return level;
}

// Through the reader of level files, so a code holds nothing a file could not; and the level it
// reads as must be written as the code's own text, so one code is one level.
LevelDefinition Checked(const LevelDefinition& decoded) {
  // The decoded level has only its rows, not the lists of spikes, portals and the like. Parsing
  // the written text fills those in, which is why the parsed level is the one returned.
  std::string written = WriteLevel(decoded);
  LevelParseResult parsed = ParseLevel(written, "level code");
  if (!parsed.level) {
    std::string message = "its level has errors: ";
    for (size_t i = 0; i < parsed.errors.size(); ++i) {
      message += (i > 0 ? "; " : "") + parsed.errors[i].message;
    }
    Refuse(message);
  }
  if (WriteLevel(*parsed.level) != written)
    Refuse("damaged: it does not read back as its own level");
  return std::move(*parsed.level);
}

LevelDefinition Decode(std::string_view code) {
  // Bounds the raw paste before Cleaned walks through it; the limit on the code itself is applied
  // there, once blanks and line breaks are gone.
  if (code.size() > kMaxPastedLevelCodeBytes) {
    Refuse("too long: a level code is at most " + std::to_string(kMaxLevelCodeLength) +
           " characters");
  }
  std::string text = Cleaned(code);
  std::string_view rest = text;
  std::uint32_t version = TakeVersion(rest);
  // Comes before the alphabet and the check are looked at, so a code of a later form is reported
  // as newer whatever follows its dash.
  if (version > kLevelCodeVersion) {
    Refuse("made by a newer version of the game (version " + std::to_string(version) + ")");
  }
  if (!IsCodeText(rest)) Refuse("not a level code");
  if (rest.size() <= kCheckCharacters) Refuse("damaged: it is cut short");
  std::string_view body = rest.substr(kCheckCharacters);
  std::uint32_t check = BitReader(rest.substr(0, kCheckCharacters)).Get(kCheckBits);
  if (check != (Crc32(Head(version) + std::string(body)) & kCheckMask)) {
    Refuse("damaged: its check does not match");
  }
  // The reader only views `text`, which therefore has to live until GetLevel is done.
  BitReader in(body);
  return Checked(GetLevel(in));
}

}  // namespace

std::string EncodeLevelCode(const LevelDefinition& level) {
  CheckEncodable(level);
  // The rows are joined from the top down, so cell i is in row i / width, as GetLevel cuts them
  // apart again.
  std::string cells;
  for (const std::string& row : level.rows) cells += row;
  BitWriter out;
  out.Put(static_cast<std::uint32_t>(level.rows[0].size()) - kMinLevelWidth, kSizeBits);
  out.Put(static_cast<std::uint32_t>(level.rows.size()) - kMinLevelHeight, kSizeBits);
  auto count = [](int n) { return static_cast<std::uint32_t>(n); };
  out.Put(count(level.stock.box) * 100 + count(level.stock.steel) * 10 + count(level.stock.bounce),
          kStockBits);
  PutCoins(out, level.coins);
  PutTerrain(out, cells);
  PutOtherCells(out, cells);
  if (GridHas(level.rows, symbol::kFadingLedge)) PutSeconds(out, level.fadeAfter);
  if (GridHas(level.rows, symbol::kGate)) PutSeconds(out, level.openAfter);
  PutText(out, level.tutorial);
  PutText(out, level.tutorialStep2);
  std::string body = out.Text();
  std::string head = Head(kLevelCodeVersion);
  BitWriter check;
  // Computed last, because it covers the finished body, though it stands before the body in the
  // code. 24 bits fill four characters exactly, so Decode can split the two by length.
  check.Put(Crc32(head + body) & kCheckMask, kCheckBits);
  return head + check.Text() + body;
}

LevelCodeResult DecodeLevelCode(std::string_view code) {
  // Only refusals become an error text; other exceptions, such as running out of memory, pass
  // through to the caller.
  try {
    return {Decode(code), ""};
  } catch (const Refusal& refusal) {
    return {std::nullopt, refusal.message};
  }
}

}  // namespace content
