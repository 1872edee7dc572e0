/*
 * Answers the game's hint questions through a BackgroundCheck. Submit gathers the level's text and
 * translates the laid tiles; if either fails, the refusal waits in early_ and the checker is not
 * asked. Poll hands out that refusal or the finished verdict, once, with the solution turned back
 * into the game's tiles. Between questions both early_ and asked_ are clear.
 */
#include "tools/levelcheck/level_hint.h"

#include <string>
#include <utility>

#include "content/level_format/level_file.h"
#include "game/level/element_btn_controller.h"
#include "platform/files.h"

namespace levelcheck {

namespace {

constexpr int kElementKinds = static_cast<int>(std::size(game::ElementBtnController::kTemplates));

// The shipped level's file text: the checker gets the level as the game loaded it.
std::optional<std::string> LevelText(int level, std::string& problem) {
  std::vector<std::string> files = content::ShippedLevelFiles();
  // Levels count from 1 and the list from 0: of 30 files, level 30 is files[29], while 0 and 31
  // are refused.
  if (level < 1 || level > static_cast<int>(files.size())) {
    problem = "level " + std::to_string(level) + " is not a shipped level";
    return std::nullopt;
  }
  engine::FileRead read = engine::Files::ReadRegular(files[static_cast<size_t>(level - 1)],
                                                     content::kMaxLevelFileBytes);
  if (!read.ok()) {
    problem = read.problem.empty() ? "cannot read the level's file" : read.problem;
    return std::nullopt;
  }
  return std::string(read.bytes.begin(), read.bytes.end());
}

game::HintAnswer Unknown(std::string why) {
  return {game::HintAnswer::Kind::Unknown, {}, std::move(why)};
}

}  // namespace

// Goes by way of the template path: the id, counted from 1, picks the button's template, and the
// kind made from the same path is the tile's.
std::optional<Tile> TileOf(const game::TilePlacement& placed) {
  if (placed.idObject < 1 || placed.idObject > kElementKinds) return std::nullopt;
  std::string_view path = game::ElementBtnController::kTemplates[placed.idObject - 1];
  for (TileKind kind : kTileKinds) {
    if (TemplateOf(kind) == path) return Tile{kind, {placed.cell.x, placed.cell.y}};
  }
  return std::nullopt;
}

game::TilePlacement PlacementOf(const Tile& tile) {
  // Ids start at 1, so 0 means no button makes this kind, and TileOf would refuse it. If two
  // buttons shared a template, the later id would win.
  int id = 0;
  for (int i = 0; i < kElementKinds; ++i) {
    if (TemplateOf(tile.kind) == game::ElementBtnController::kTemplates[i]) id = i + 1;
  }
  return {id, {tile.cell.column, tile.cell.row, 0}};
}

CheckerHint::CheckerHint(BackgroundCheck::Options options, int budget)
    : check_(std::move(options)), budget_(budget) {}

void CheckerHint::Submit(const game::HintLevel& level,
                         const std::vector<game::TilePlacement>& placed) {
  // Cleared first, so that a question refused below cannot be answered with an earlier one's
  // result.
  early_.reset();
  asked_ = false;
  CheckRequest request;
  request.levelNumber = level.number;
  request.budget = budget_;
  std::string problem;
  std::optional<std::string> text =
      level.text.empty() ? LevelText(level.number, problem) : std::optional(level.text);
  if (!text) {
    early_ = Unknown(problem);
    return;
  }
  request.levelText = std::move(*text);
  for (const game::TilePlacement& tile : placed) {
    std::optional<Tile> known = TileOf(tile);
    if (!known) {
      // One unknown tile refuses the whole question: leaving it out would ask about a different
      // board.
      early_ = Unknown("a laid tile of no kind the checker knows");
      return;
    }
    request.placed.push_back(*known);
  }
  check_.Submit(request);
  asked_ = true;
}

std::optional<game::HintAnswer> CheckerHint::Poll() {
  if (early_) return std::exchange(early_, std::nullopt);
  if (!asked_) return std::nullopt;
  const BackgroundCheck::Status& status = check_.Poll();
  // Until the verdict is there asked_ stays set, so the caller can simply poll again.
  if (status.state != BackgroundCheck::State::Done || !status.verdict) return std::nullopt;
  asked_ = false;
  const CheckVerdict& verdict = *status.verdict;
  switch (verdict.outcome) {
    case CheckOutcome::Winnable: {
      game::HintAnswer answer{game::HintAnswer::Kind::Winnable, {}, ""};
      for (const Tile& tile : verdict.solution) answer.placement.push_back(PlacementOf(tile));
      return answer;
    }
    // The empty board wins already: no tile is needed, and none was asked about.
    case CheckOutcome::WonWithNoTiles:
      return game::HintAnswer{game::HintAnswer::Kind::Winnable, {}, ""};
    case CheckOutcome::NotWinnable:
      return game::HintAnswer{game::HintAnswer::Kind::NotWinnable, {}, ""};
    case CheckOutcome::Undecided:
      return Unknown("no win found in " + std::to_string(verdict.runs) + " runs");
    case CheckOutcome::Cancelled:
      return Unknown("the check was cancelled");
    case CheckOutcome::Failed:
      return Unknown(verdict.reason);
  }
  // Each outcome returns above; only a value outside the enum gets here.
  return Unknown("an answer of no kind");
}

void CheckerHint::Cancel() {
  early_.reset();
  asked_ = false;
  check_.Cancel();
}

void OfferHintsFromTheChecker(BackgroundCheck::Options options) {
  game::SetHintChecks([options] { return std::make_unique<CheckerHint>(options); });
}

}  // namespace levelcheck
