#pragma once
// The hint (`btnHint`), offered once the player has died on the level, or has taken a hint on it
// before. A press asks the level checker, beside the game, for a win that keeps the tiles laid:
// the button thinks while it runs, polled each frame, and then one tile of that win shows as a
// ghost on its cell. When no such win exists it asks again from an empty board, marks a laid
// tile that is not in that win (and, where it can, shows as a ghost the cell it goes to). The
// question ends with Play and with the level; an answer stands only for the tiles it was asked
// about, so it goes when they change.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/hint_check.h"
#include "game/level/kept_tiles.h"
#include "platform/engine.h"

namespace game {

class HintController : public engine::Component {
 public:
  enum class State {
    Hidden,    // not offered yet
    Ready,     // offered, nothing shown
    Thinking,  // the checker is at work
    Shown,     // a ghost, a mark, or both
    PlayNow,   // the laid tiles win as they are
    NoHint,    // the checker found none, or could not run
  };

  // How a tile of each kind looks as a ghost, by element id − 1 (box, steel, bounce pad).
  struct GhostLook {
    std::string look;
    engine::Vector2 size;  // standing on the bottom of its cell
    engine::Color color;
  };

  engine::Ref<engine::Button> btnHint;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::SpriteRenderer> ghost;  // no collider: only seen
  engine::Ref<engine::SpriteRenderer> mark;   // an outline over the tile that must move
  std::array<GhostLook, 3> ghostLooks;

  static constexpr float kGhostAlpha = 0.45f;

  void AskForHint();
  // Play: the question stops, and nothing of it stays on the stage during the run.
  void Withdraw();

  State state() const { return state_; }
  const std::optional<TilePlacement>& ghostTile() const { return ghostTile_; }
  const std::optional<engine::Vector3Int>& tileToMove() const { return tileToMove_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Question { CompleteTheLaid, FromEmpty };

  void Offer();
  void Ask(Question question);
  void Take(const HintAnswer& answer);
  void TakeCompletion(const HintAnswer& answer);
  void TakeWinFromEmpty(const HintAnswer& answer);
  void ShowGhost(const TilePlacement& tile);
  void ShowMark(const TilePlacement& tile);
  void Clear();
  void SetState(State state);
  void CountHint();

  int level_ = 0;          // the shipped level's number; 0 for one of the player's own
  std::string levelText_;  // one of the player's own: its text, which the checker is asked of
  bool decided_ = false;
  State state_ = State::Hidden;
  Question question_ = Question::CompleteTheLaid;
  std::unique_ptr<HintCheck> check_;
  std::vector<TilePlacement> asked_;  // the laid tiles the answer stands for
  std::optional<TilePlacement> ghostTile_;
  std::optional<engine::Vector3Int> tileToMove_;
  engine::ListenerToken token_{};
};

// The tiles resting on the stage, made by element buttons; none while one is held.
std::optional<std::vector<TilePlacement>> LaidTiles();

}  // namespace game
