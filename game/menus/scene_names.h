#pragma once
// The names of the game's scenes, which the screens load by and the content registers under:
// the screens, and the levels, each named by its level number in decimal.

#include <string>

namespace game {

inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kSelectLevelSceneName = "SelectLevel";
// Where a player draws a level of their own.
inline constexpr const char* kEditorSceneName = "Editor";
// After the last level: the game says it is done.
inline constexpr const char* kClosingSceneName = "Ending";
// A level of the player's own, the one game::PlayUserLevel chose.
inline constexpr const char* kUserLevelSceneName = "MyLevel";
// The level select with the player's own levels open on it.
inline constexpr const char* kMyLevelsSceneName = "MyLevels";

inline std::string LevelSceneName(int level) { return std::to_string(level); }

}  // namespace game
