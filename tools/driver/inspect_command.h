#pragma once
// What the driver tells about one scene object (`inspect NAME`) and about the main camera (the
// `camera` of `report`), as JSON.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/engine.h"

namespace driver {

// The active object named `name`: name, tag, active, world position, local scale (what tweens
// and the game set) and the alpha it is
// drawn with (its own colour's, times every enclosing canvas group's); and where they apply,
// its text, whether a press reaches its button, its image's fill, its slider's value, range, drag
// and whether a press reaches it, its skeleton's animation on track 0 and skin (world or UI), and
// its UI rectangle in screen pixels.
nlohmann::json InspectJson(engine::GameObject& object);
// The same for the first active object named `name`; nothing when no active object has that name.
std::optional<nlohmann::json> InspectJson(std::string_view name);

// The main camera's position, projection, lens size, field of view and background colour; null
// when the scene has no main camera.
nlohmann::json CameraJson();

}  // namespace driver
