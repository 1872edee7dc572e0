/*
 * Checks the folders a run is pointed at and answers with a sentence ready to print, where an
 * empty string means no problem. The data folder's check also creates the folder; the content
 * folder's check only looks.
 */
#include "app/lib/data_dir_option.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/text.h"

namespace app {

std::string DataDirProblem(const std::string& dir) {
  if (dir.empty()) return "--data-dir is empty: name the folder for the game's data";
  const std::string named = "--data-dir " + engine::Quoted(dir);
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // With the error code, a name too long or a loop of links is a refusal, not an exception.
  std::error_code status;
  // This test decides, not the result of the creation above. A plain file standing at DIR gives no
  // status error, so the creation's error then explains the refusal.
  if (!std::filesystem::is_directory(dir, status)) {
    if (status) error = status;
    return named + " is not a folder and cannot be made one" +
           (error ? ": " + error.message() : std::string());
  }
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    return named + " cannot be written: " + std::strerror(errno);
  }
  return {};
}

std::string ContentDirProblem() {
  const char* dir = std::getenv("PAWPATH_CONTENT_DIR");
  if (!dir || !*dir) return {};
  std::error_code error;
  if (std::filesystem::is_directory(dir, error)) return {};
  return "PAWPATH_CONTENT_DIR " + engine::Quoted(dir) + " is not a folder the game can read" +
         (error ? ": " + error.message() : std::string());
}

}  // namespace app
