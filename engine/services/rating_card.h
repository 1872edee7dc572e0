#pragma once
// Inside the rating prompt: the card it shows, built from the engine's UI.

#include <string>

#include "platform/engine/game_object.h"

namespace engine {

// A canvas over everything else with the question and the three answer buttons, wired to
// RatingPrompt's answers. It survives scene loads; answering destroys it.
GameObject& BuildRatingCard(const std::string& appName);

}  // namespace engine
