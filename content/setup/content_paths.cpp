#include "content/setup/content_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace content {

namespace {

namespace fs = std::filesystem;

// Every copy of the content has the level catalogue; a folder without it is not one.
constexpr const char* kMarker = "catalogues/levels.json";

// The running executable: Linux names it in /proc. Where there is no such link (another
// system), nothing is found beside it and the configured folder serves.
std::string InstalledContentDir() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : InstalledContentDirFor(executable.string());
}

}  // namespace

std::string InstalledContentFromBinary() { return PAWPATH_CONTENT_FROM_BINARY; }

std::string InstalledContentDirFor(const std::string& executable) {
  const fs::path folder =
      (fs::path(executable).parent_path() / InstalledContentFromBinary()).lexically_normal();
  std::error_code error;
  return fs::is_regular_file(folder / kMarker, error) ? folder.string() : std::string();
}

std::string ContentDir() {
  if (const char* dir = std::getenv("PAWPATH_CONTENT_DIR"); dir && *dir) return dir;
  // The executable does not move while it runs: looked up once.
  static const std::string installed = InstalledContentDir();
  if (!installed.empty()) return installed;
  return PAWPATH_CONTENT_DIR;
}

std::string ContentPath(const std::string& relative) { return ContentDir() + "/" + relative; }

}  // namespace content
