#pragma once
// The main menu: the game's title, the runner and the cat, and Play, which continues with the
// last level entered.

namespace content {

inline constexpr const char* kMainMenuSceneName = "MainMenu";

void BuildMainMenu();

}  // namespace content
