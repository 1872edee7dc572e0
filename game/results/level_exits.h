#pragma once
// The ways out of a finished level that the win and lose screens share: time and music back
// on, the level again behind a fade, or another scene loaded in the background.

#include <string>

#include "platform/engine.h"

namespace game {

// Time runs again and the music plays, whatever paused or muted them.
void ResumeTimeAndMusic();

// Covers the screen, waits `wait`, then reloads the active level. The fades run on `owner`'s
// object, so they end with the level.
engine::Sequence ReloadLevelBehindFade(engine::Component& owner, engine::WaitForSeconds wait);

// Loads the scene asynchronously and waits for it; a scene that is not part of the game is
// the engine's error in the log, and the current scene stays.
engine::Sequence LoadSceneInBackground(std::string nameScene);

}  // namespace game
