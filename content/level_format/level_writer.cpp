#include "content/level_format/level_writer.h"

#include <algorithm>
#include <array>

#include "platform/engine/float_chars.h"

namespace content {

namespace {

bool GridHas(const LevelDefinition& level, char symbol) {
  return std::any_of(level.rows.begin(), level.rows.end(), [symbol](const std::string& row) {
    return row.find(symbol) != std::string::npos;
  });
}

// The shortest text that reads back as the same float: "5", "2.5", "0.1".
std::string SecondsText(float seconds) {
  std::array<char, 32> buffer{};
  auto [end, error] = engine::ToChars(buffer.data(), buffer.data() + buffer.size(), seconds);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string("5");
}

// Kinds at 0 are left out, as a person writes it. A stock with no tile at all is written as
// `box 0`, so that the reader names the real problem (no tiles) rather than an empty value.
std::string StockText(const ElementStock& stock) {
  std::string text;
  auto add = [&text](const char* kind, int count) {
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += std::string(kind) + " " + std::to_string(count);
  };
  add("box", stock.box);
  add("steel", stock.steel);
  add("bounce", stock.bounce);
  return text.empty() ? "box 0" : text;
}

}  // namespace

std::string WriteLevel(const LevelDefinition& level) {
  std::string text = "coins: " + std::to_string(level.coins) + "\n";
  text += "stock: " + StockText(level.stock) + "\n";
  if (!level.tutorial.empty()) text += "tutorial: " + level.tutorial + "\n";
  if (!level.tutorialStep2.empty()) text += "tutorialStep2: " + level.tutorialStep2 + "\n";
  if (GridHas(level, symbol::kFadingLedge)) {
    text += "fadeAfter: " + SecondsText(level.fadeAfter) + "\n";
  }
  if (GridHas(level, symbol::kGate)) text += "openAfter: " + SecondsText(level.openAfter) + "\n";
  text += "\ngrid:\n";
  for (const std::string& row : level.rows) text += row + "\n";
  return text;
}

}  // namespace content
