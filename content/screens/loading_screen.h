#pragma once
// The loading screen, the game's first scene: the title and a filling bar, then the runner, who
// jumps for joy and zooms towards the player before the next scene in build order.

namespace content {

void BuildLoadingScreen();

}  // namespace content
