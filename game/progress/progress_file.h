#pragma once
// The player's progress as one file they can keep: a copy to take to another browser or to bring
// back after the browser cleared its storage. A small JSON text that names the game and the
// file's version, and holds the three save records byte for byte (MS-NRBF, in base64), so what
// it brings back is exactly what the save files held:
//   {"game": "Pawpath", "version": 1,
//    "records": {"player-data.txt": "…", "level-data.txt": "…", "characters-shop-data.txt": "…"}}
//
// A file brought in is outside input: it is bounded in size and checked whole (its form, and
// each record read as the save files are read) before anything is replaced; a file refused
// leaves the progress as it was.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ProgressFile {
 public:
  // Room for three records at the longest lists a save file holds, in base64, with some to spare.
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

  // The progress in the store now.
  static std::string Export();

  // Replaces the progress with the file's. Nothing when it did; else why not, in a sentence
  // for the player, and the progress is untouched.
  static std::optional<std::string> Import(std::string_view text);
};

}  // namespace game
