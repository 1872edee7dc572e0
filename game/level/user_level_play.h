#pragma once
// Playing one of the player's own levels (game/progress/user_levels.h): it has a scene of its
// own (kUserLevelSceneName), which the game's content builds from the level chosen here. It plays
// as a shipped level does, but a win unlocks nothing, offers no gift and asks for no rating; it
// marks the level proven, and pays the level's coins on its first win only, and only when the
// level is proven (so a level made to pay cannot pay twice, nor pay unproven). Next, the win
// panel's way out and the pause card's Menu go back to the scene that opened it.

#include <optional>
#include <string>

#include "game/menus/scene_names.h"

namespace game {

struct UserLevelPlay {
  std::string id;
  std::string text;         // as stored when it was opened: what a win there proves
  std::string returnScene;  // where its ways out lead
};

// Chooses the level for the user level's scene, without loading it; false (logged) when there is
// no such level. For a start that opens on that scene.
bool ChooseUserLevel(const std::string& id, const std::string& returnScene);
// Chooses the level and loads its scene (at the next frame's start).
bool PlayUserLevel(const std::string& id, const std::string& returnScene = kMyLevelsSceneName);
// The level chosen, whatever scene is active.
const std::optional<UserLevelPlay>& ChosenUserLevel();
// The level being played: the chosen one while its scene is the active one.
const UserLevelPlay* PlayingUserLevel();

// The active level's number as its scene names it; 0 in a level of the player's own, which has
// none (no level-numbered rule, the extra-tiles offer or the hints' count, applies to it).
int ActiveLevelNumber();

// The win of the level being played: marks it proven, and pays `coins` (with the mark that it
// has paid, in one commit) when this is its first paid win and it is proven. Whether it paid.
bool PayForUserLevelWin(int coins);

}  // namespace game
