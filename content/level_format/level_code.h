#pragma once
// A share code: a level as one short line of text that a chat app, a URL fragment (#level=CODE)
// and the command line carry unchanged, and that opens as the level it was made from. The form
// (content/levels/README.md, "Share codes"): "pp", the form's version, "-", then base64url
// characters holding a 24-bit check and the level packed in bits. A code is outside input: the
// decoder bounds it before any work, checks every size against the format's limits, and gives
// the level only through ParseLevel of its written text, so a code never opens a level that a
// level file could not hold.

#include <optional>
#include <string>
#include <string_view>

#include "content/level_format/level_file.h"

namespace content {

// The form a code of this game is written in; a code of a later form is refused by name.
constexpr int kLevelCodeVersion = 1;
// No level the format holds needs more (the longest grid, every cell a portal, both tutorial
// lines of 44 four-byte characters: under 1,300): a code beyond it is refused unread.
constexpr size_t kMaxLevelCodeLength = 1400;
// What a paste may bring around and inside a code: blanks, and a chat's line breaks.
constexpr size_t kMaxPastedLevelCodeBytes = 2 * kMaxLevelCodeLength;

struct LevelCodeResult {
  std::optional<LevelDefinition> level;  // its `file` is "level code"
  std::string error;                     // empty exactly when level is set; one line or more
};

// The level's grid (`rows`), stock, coins, tutorial lines and the clocks its grid uses. The
// level is one the format holds, as ParseLevel and the editor give: a grid of the format's
// symbols and sizes, every row as wide as the first. Throws std::invalid_argument otherwise.
std::string EncodeLevelCode(const LevelDefinition& level);

// Blanks around the code and line breaks inside it are ignored.
LevelCodeResult DecodeLevelCode(std::string_view code);

}  // namespace content
