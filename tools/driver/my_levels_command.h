#pragma once
// `mylevels`: the player's own levels through the driver, as the game's own calls reach them:
// `mylevels` lists them, `mylevels import FILE` takes a level file in as `pawpath --level` does,
// `mylevels play ID` opens one as the My levels card's Play does.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace driver {

inline constexpr const char* kMyLevelsUsage = "mylevels | mylevels import FILE | mylevels play ID";

// words: the whole command line, "mylevels" first. Returns "" or what was wrong; `printed` is
// the line to print, if any. `play` only asks for the scene: the caller runs the frame.
std::string RunMyLevelsCommand(const std::vector<std::string>& words, nlohmann::json& printed);

}  // namespace driver
