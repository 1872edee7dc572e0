#pragma once
// Inside the engine's services: a count of the times the data folder was set, so that whatever
// caches a file of that folder (the stored preferences) reads it again after each move, even a
// move back to the same folder, as a new run of the game would.

#include <cstdint>

namespace engine {

std::uint64_t DataFolderMoves();

}  // namespace engine
