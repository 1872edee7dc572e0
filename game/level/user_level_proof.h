#pragma once
// The short line on the stage of a player's own level that says whether it is known winnable:
// "Proven winnable" for a level won before or proven by the checker; otherwise the checker is
// asked, beside the game, while the player plays ("Checking…"), and a win it finds marks the
// level proven. A check that finds none says "No win found with these tiles".

#include <memory>
#include <string>

#include "game/level/level_proof.h"
#include "platform/engine.h"

namespace game {

class UserLevelProof : public engine::Component {
 public:
  static constexpr const char* kChecking = "Checking\u2026";
  static constexpr const char* kProven = "Proven winnable";
  static constexpr const char* kNoWin = "No win found with these tiles";
  static constexpr const char* kNotChecked = "Not proven yet: win it to prove it";

  engine::Ref<engine::Text> line;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Take(const ProofAnswer& answer);

  std::unique_ptr<LevelProof> check_;
  std::string id_;
  std::string text_;
};

}  // namespace game
