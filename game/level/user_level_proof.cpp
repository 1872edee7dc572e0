/*
 * Start settles the line at once when the saved level is proven with the very text being played;
 * otherwise it hands that text to a checker, which Update polls until Take turns the answer into
 * words.
 */
#include "game/level/user_level_proof.h"

#include "game/level/user_level_play.h"
#include "game/progress/user_levels.h"

namespace game {

using namespace engine;

void UserLevelProof::Start() {
  const UserLevelPlay* play = PlayingUserLevel();
  if (!play) return;
  id_ = play->id;
  text_ = play->text;
  std::optional<UserLevel> level = UserLevels::Find(id_);
  // A proof counts only for the text it was made on, so a level whose saved text differs is
  // checked afresh.
  if (level && level->proven && level->text == text_) {
    line->text = kProven;
    return;
  }
  check_ = MakeLevelProof();
  if (!check_) {
    line->text = kNotChecked;
    return;
  }
  line->text = kChecking;
  check_->Submit(text_);
}

void UserLevelProof::Update() {
  if (!check_) return;
  if (std::optional<ProofAnswer> answer = check_->Poll()) {
    // Dropped before Take, so an answer is taken once and later frames return at the top.
    check_.reset();
    Take(*answer);
  }
}

void UserLevelProof::Take(const ProofAnswer& answer) {
  if (answer.Proves()) {
    UserLevels::MarkProven(id_, text_);
    line->text = kProven;
    return;
  }
  if (!answer.why.empty()) Debug::Log("[UserLevelProof] level " + id_ + ": " + answer.why);
  line->text = answer.kind == ProofAnswer::Kind::Failed ? kNotChecked : kNoWin;
}

void UserLevelProof::OnDestroy() { check_.reset(); }

}  // namespace game
