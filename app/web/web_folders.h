#pragma once
// Where the page's preloaded package puts the content (the fonts are where the window looks for
// them), and where pre.js mounts the data folder: the same for the game and its checker's worker.

namespace app {

inline constexpr const char* kContentDir = "/content";
inline constexpr const char* kDataDir = "/data";

}  // namespace app
