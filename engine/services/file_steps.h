#pragma once
// Inside the engine's services: the steps a durable write is made of, shared by the single-file
// write (Files::WriteAtomic) and the commit of several files (FileCommit), so both create,
// flush and log the same way.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine::filesteps {

// One error line naming the action, the path, the step that failed and why.
void LogFailure(std::string_view action, const std::string& path, std::string_view step,
                std::string_view reason);
void LogFailure(std::string_view action, const std::string& path, std::string_view step, int error);

std::string FolderOf(const std::string& path);

// What the name of every temporary file holds after the name of the file it is for.
inline constexpr std::string_view kTemporaryMark = ".tmp-";

// A rename or a new entry is only kept across a power cut once its folder is flushed too.
// Returns 0 or the error.
int FlushFolder(const std::string& folder);

// Writes all of bytes, through short writes and interruptions. Returns 0 or the error.
int WriteFully(int fd, std::span<const std::uint8_t> bytes);

// Creates a new temporary file beside path ("<path>.tmp-…"), exclusively and without following
// links. Returns the descriptor (or -1 with errno set) and its name.
std::pair<int, std::string> CreateTemporary(const std::string& path);

// Empty when nothing or a regular file stands at path (so it may be replaced), else why not.
std::string WhyNotReplaceable(const std::string& path);

}  // namespace engine::filesteps
