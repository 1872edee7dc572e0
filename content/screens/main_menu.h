#pragma once
// The main menu: the game's title, the runner and the cat, and Play, which continues with the
// last level entered.

namespace content {

void BuildMainMenu();

}  // namespace content
