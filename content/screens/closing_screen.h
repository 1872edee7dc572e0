#pragma once
// The closing screen, after the last level: the runner and the cat together, the coins and the
// levels won, and Menu.

namespace content {

void BuildClosingScreen();

}  // namespace content
