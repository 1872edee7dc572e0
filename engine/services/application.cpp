#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/services/data_folder_moves.h"
#include "platform/engine/log.h"
#include "platform/engine/runtime.h"
#include "platform/files.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "Pawpath";

std::string& Override() {
  static std::string path;
  return path;
}

std::uint64_t& Moves() {
  static std::uint64_t moves = 0;
  return moves;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  if (std::string home = EnvironmentValue("HOME"); !home.empty()) return home;
  // A service started without HOME still has a home in the password database.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::uint64_t DataFolderMoves() { return Moves(); }

std::string Application::persistentDataPath() {
  if (!Override().empty()) return Override();
  if (std::string dir = EnvironmentValue("PAWPATH_DATA_DIR"); !dir.empty()) {
    return WithoutTrailingSlashes(std::filesystem::absolute(dir).string());
  }
  // The XDG rule: a relative XDG_DATA_HOME is invalid and is ignored.
  if (std::string xdg = EnvironmentValue("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return WithoutTrailingSlashes(xdg) + "/" + kAppFolder;
  }
  std::string home = HomeFolder();
  if (home.empty()) {
    static bool warned = false;
    if (!std::exchange(warned, true)) {
      Debug::LogWarning("[Application] No home folder; the game keeps its data in ./" +
                        std::string(kAppFolder) + ".");
    }
    return std::filesystem::absolute(kAppFolder).string();
  }
  return WithoutTrailingSlashes(home) + "/.local/share/" + kAppFolder;
}

void Application::SetPersistentDataPath(const std::string& path) {
  Override() = path.empty() ? "" : WithoutTrailingSlashes(std::filesystem::absolute(path).string());
  ++Moves();
}

void Application::Quit() {
  if (Engine* engine = Engine::TryCurrent()) engine->RequestQuit();
}

}  // namespace engine
