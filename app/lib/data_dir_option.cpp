#include "app/lib/data_dir_option.h"

#include <unistd.h>

#include <cerrno>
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
  if (!std::filesystem::is_directory(dir)) {
    return named + " is not a folder and cannot be made one" +
           (error ? ": " + error.message() : std::string());
  }
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    return named + " cannot be written: " + std::strerror(errno);
  }
  return {};
}

}  // namespace app
