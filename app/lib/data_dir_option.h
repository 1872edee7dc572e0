#pragma once
// `--data-dir DIR`: the folder for the player's saves and settings. An empty or unusable one is
// refused by name, since falling back would quietly read and write a real player's own folder.

#include <string>

namespace app {

// Makes DIR if it is missing. Returns "" when the game can keep its data there, or what is
// wrong with it.
std::string DataDirProblem(const std::string& dir);

// PAWPATH_CONTENT_DIR, when set, must name a folder the game can reach: "" when it does (or is
// unset), else what is wrong with it. Reading the content through it would fail file by file.
std::string ContentDirProblem();

}  // namespace app
