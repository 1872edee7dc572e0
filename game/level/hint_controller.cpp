/*
 * Turns the tiles laid on the stage into a question for the checker, and its answer into a ghost,
 * a mark or a label. AskForHint stores the tiles in asked_ and submits them; Update polls, and
 * Take either shows the answer or asks the second question. asked_ stays fixed until the next
 * press, since reading an answer and noticing that it has gone stale both compare against it.
 * State changes go through SetState, which keeps the button and its label in step.
 */
#include "game/level/hint_controller.h"

#include <algorithm>

#include "game/level/drag_drop_tile.h"
#include "game/level/tiles_at_play.h"
#include "game/level/user_level_play.h"
#include "game/progress/hints_used.h"

namespace game {

using namespace engine;

namespace {

// Indexed by State, so the order must match the enum's.
constexpr const char* kLabels[] = {"Hint", "Hint", "Thinking", "Hint", "Play!", "No hint"};

bool Holds(const std::vector<TilePlacement>& tiles, const TilePlacement& tile) {
  return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

bool CellTaken(const std::vector<TilePlacement>& tiles, Vector3Int cell) {
  return std::any_of(tiles.begin(), tiles.end(),
                     [cell](const TilePlacement& t) { return t.cell == cell; });
}

}  // namespace

// No value means a tile is in the hand, while an empty vector means a bare board; callers treat
// the two differently.
std::optional<std::vector<TilePlacement>> LaidTiles() {
  std::vector<TilePlacement> laid;
  for (DragDropTile* tile : FindObjectsOfType<DragDropTile>()) {
    if (tile->selected) return std::nullopt;
    if (tile->idObject != 0) laid.push_back({tile->idObject, tile->PlacedCell()});
  }
  return laid;
}

void HintController::Start() {
  level_ = ActiveLevelNumber();
  if (const UserLevelPlay* play = PlayingUserLevel()) levelText_ = play->text;
  token_ = btnHint->onClick.AddListener([this] { AskForHint(); });
  // SetState leaves the button alone for Hidden, so it is hidden here.
  btnHint->gameObject().SetActive(false);
  Clear();
}

void HintController::OnDestroy() {
  if (Button* button = btnHint.get()) button->onClick.RemoveListener(token_);
  check_.reset();
}

// On the first frame, once the tiles a death kept are back: the record is taken by then.
void HintController::Offer() {
  decided_ = true;
  auto* tiles = FindObjectOfType<TilesAtPlay>();
  if ((tiles && tiles->reloadedByDeath()) || (level_ > 0 && HintsUsed(level_) > 0))
    SetState(State::Ready);
}

void HintController::AskForHint() {
  if (state_ == State::Hidden || state_ == State::Thinking) return;
  std::optional<std::vector<TilePlacement>> laid = LaidTiles();
  if (!laid) return;
  asked_ = std::move(*laid);
  Clear();
  if (!check_) check_ = MakeHintCheck();
  Ask(Question::CompleteTheLaid);
}

void HintController::Ask(Question question) {
  question_ = question;
  SetState(State::Thinking);
  // With tiles laid this passes twice: Take asks again from empty, lands here once more, and then
  // settles on NoHint.
  if (!check_) return Take({HintAnswer::Kind::Unknown, {}, "no checker is offered"});
  check_->Submit(levelText_.empty() ? HintLevel{level_, ""} : HintLevel{1, levelText_},
                 question == Question::CompleteTheLaid ? asked_ : std::vector<TilePlacement>{});
}

void HintController::Withdraw() {
  if (check_) check_->Cancel();
  Clear();
  if (state_ != State::Hidden) SetState(State::Ready);
  // Must follow SetState, which switches the button on for Ready.
  btnHint->gameObject().SetActive(false);
}

void HintController::Update() {
  if (!decided_) Offer();
  if (state_ == State::Thinking && check_) {
    // Take may submit the second question at once; its answer is polled from the next frame on.
    if (std::optional<HintAnswer> answer = check_->Poll()) Take(*answer);
    return;
  }
  // An answer stands for the tiles it was asked about: once they change, it goes.
  if (state_ == State::Shown || state_ == State::PlayNow || state_ == State::NoHint) {
    std::optional<std::vector<TilePlacement>> laid = LaidTiles();
    // While a tile is held there is nothing to compare, so the answer stays up until the release.
    if (laid && *laid != asked_) {
      Clear();
      SetState(State::Ready);
    }
  }
}

void HintController::Take(const HintAnswer& answer) {
  if (question_ == Question::CompleteTheLaid) {
    // With an empty board the second question would equal the first, so a failure there goes
    // straight to NoHint.
    if (answer.kind == HintAnswer::Kind::Winnable) return TakeCompletion(answer);
    // No win keeps every laid tile, or none was found in the runs allowed: one must move.
    if (!asked_.empty()) return Ask(Question::FromEmpty);
  } else if (answer.kind == HintAnswer::Kind::Winnable) {
    return TakeWinFromEmpty(answer);
  }
  if (!answer.why.empty()) Debug::Log("[HintController] No hint: " + answer.why);
  SetState(State::NoHint);
}

// Only a shipped level keeps a count: the level select's star is for shipped levels.
void HintController::CountHint() {
  if (level_ > 0) NoteHintUsed(level_);
}

void HintController::TakeCompletion(const HintAnswer& answer) {
  CountHint();
  for (const TilePlacement& tile : answer.placement) {
    // The win holds the asked tiles, so the first one not among them is still to be laid. With a
    // box asked on (3,1) and a win of that box plus steel on (5,1), the ghost is the steel.
    if (!Holds(asked_, tile)) {
      ShowGhost(tile);
      return SetState(State::Shown);
    }
  }
  SetState(State::PlayNow);
}

// The win from an empty board has a laid tile off its cells. One whose kind the win has a free
// cell for moves there; else it must go out of the win's way.
void HintController::TakeWinFromEmpty(const HintAnswer& answer) {
  std::optional<TilePlacement> astray;
  for (const TilePlacement& tile : asked_) {
    if (Holds(answer.placement, tile)) continue;
    // Only the first stray is remembered, as the fallback when no stray has a free goal of its
    // kind.
    if (!astray) astray = tile;
    for (const TilePlacement& goal : answer.placement) {
      if (goal.idObject != tile.idObject || CellTaken(asked_, goal.cell)) continue;
      CountHint();
      ShowMark(tile);
      ShowGhost(goal);
      return SetState(State::Shown);
    }
  }
  // Each laid tile is already part of this win, so there is nothing to move and no hint is
  // counted.
  if (!astray) return SetState(State::NoHint);
  CountHint();
  ShowMark(*astray);
  SetState(State::Shown);
}

void HintController::ShowGhost(const TilePlacement& tile) {
  ghostTile_ = tile;
  const GhostLook& look = ghostLooks[CheckIndex(tile.idObject - 1, ghostLooks.size())];
  ghost->look = look.look;
  ghost->size = look.size;
  ghost->color = {look.color.r, look.color.g, look.color.b, kGhostAlpha};
  // Centred across a cell one unit wide, with its bottom on the cell's floor: a look 0.8 high on
  // cell (3,1) is centred at (3.5, 1.4).
  ghost->transform().SetPosition({tile.cell.x + 0.5f, tile.cell.y + look.size.y / 2, 0});
  ghost->gameObject().SetActive(true);
}

void HintController::ShowMark(const TilePlacement& tile) {
  tileToMove_ = tile.cell;
  const GhostLook& look = ghostLooks[CheckIndex(tile.idObject - 1, ghostLooks.size())];
  // The outline reaches 0.08 past the tile on each side.
  mark->size = {look.size.x + 0.16f, look.size.y + 0.16f};
  mark->transform().SetPosition({tile.cell.x + 0.5f, tile.cell.y + look.size.y / 2, 0});
  mark->gameObject().SetActive(true);
}

void HintController::Clear() {
  ghostTile_.reset();
  tileToMove_.reset();
  if (ghost) ghost->gameObject().SetActive(false);
  if (mark) mark->gameObject().SetActive(false);
}

void HintController::SetState(State state) {
  state_ = state;
  if (state == State::Hidden) return;
  btnHint->gameObject().SetActive(true);
  btnHint->interactable = state != State::Thinking;
  label->text = kLabels[static_cast<int>(state)];
}

}  // namespace game
