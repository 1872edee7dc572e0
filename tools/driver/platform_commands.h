#pragma once
// The driver's commands that stand in for the device around the game: its network, its screen's
// safe area, its clipboard, and the stored preferences as the game reads them.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace driver {

inline constexpr const char* kNetworkUsage = "network on|off|machine";
inline constexpr const char* kSafeAreaUsage =
    "safearea X Y W H  (pixels from the bottom left, inside the screen, W and H above 0) | "
    "safearea full";
inline constexpr const char* kPrefUsage = "pref get KEY | pref set KEY VALUE";
inline constexpr const char* kClipboardUsage = "clipboard | clipboard copy TEXT";

// words: the whole command line, the command's name first. Each returns "" or what was wrong.
std::string RunNetworkCommand(const std::vector<std::string>& words);
std::string RunSafeAreaCommand(const std::vector<std::string>& words);
// `pref get` fills printed with the line to print.
std::string RunPrefCommand(const std::vector<std::string>& words, nlohmann::json& printed);
// `clipboard` fills printed with what a paste gives.
std::string RunClipboardCommand(const std::vector<std::string>& words, nlohmann::json& printed);

}  // namespace driver
