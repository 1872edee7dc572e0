#include "app/web/web_probe.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <sstream>

#include "game/progress/game_data_manager.h"
#include "game/progress/progress_file.h"
#include "game/progress/user_levels.h"
#include "platform/engine.h"
#include "tools/driver/editor_commands.h"
#include "tools/driver/inspect_command.h"
#include "tools/driver/store_command.h"

namespace app {

namespace {

using nlohmann::json;

constexpr std::size_t kTimedFrames = 120;
// Holds the latest 120 times; timedFrames counts every frame recorded and also gives the next
// slot.
std::array<double, kTimedFrames> frameTimes{};
std::size_t timedFrames = 0;

double MeanFrameTime() {
  // Until the ring is full only its first slots hold times: after 30 frames the mean is over 30,
  // not 120.
  std::size_t count = std::min(timedFrames, kTimedFrames);
  if (count == 0) return 0;
  return std::accumulate(frameTimes.begin(), frameTimes.begin() + count, 0.0) /
         static_cast<double>(count);
}

json State() {
  json state = {{"scene", engine::SceneManager::GetActiveScene().name},
                {"width", engine::Screen::width()},
                {"height", engine::Screen::height()},
                {"frameMs", MeanFrameTime()},
                {"frames", timedFrames}};
  engine::Rect safe = engine::Screen::safeArea();
  state["safeArea"] = {
      {"x", safe.x}, {"y", safe.y}, {"width", safe.width}, {"height", safe.height}};
  state["store"] = game::GameDataManager::HasStarted() ? driver::StoreJson() : json(nullptr);
  // The open editor's draft, problems and proof, as the driver's report carries them.
  if (json editor = driver::EditorJson(); !editor.is_null()) state["editor"] = std::move(editor);
  return state;
}

}  // namespace

void RecordFrameTime(double milliseconds) {
  // With 120 times recorded, the next goes to slot 0 over the oldest.
  frameTimes[timedFrames++ % kTimedFrames] = milliseconds;
}

std::string Probe(const std::string& request) {
  std::istringstream words(request);
  std::string verb;
  words >> verb;
  if (verb == "inspect") {
    std::string name;
    std::getline(words >> std::ws, name);
    std::optional<json> found = driver::InspectJson(name);
    return found ? found->dump() : "null";
  }
  if (verb == "world") {
    float x = 0, y = 0;
    engine::Camera* camera = engine::Camera::main();
    if (!(words >> x >> y) || !camera) return "null";
    engine::Vector3 screen = camera->WorldToScreenPoint(engine::Vector3(x, y));
    return json{{"x", screen.x}, {"y", screen.y}}.dump();
  }
  if (verb == "state") return State().dump();
  if (verb == "mylevels") {  // read from the store on each ask: not for every frame's poll
    json levels = json::array();
    for (const game::UserLevel& level : game::UserLevels::List()) {
      levels.push_back({{"id", level.id}, {"proven", level.proven}});
    }
    return levels.dump();
  }
  return json{{"error", "the requests are inspect NAME, world X Y, state and mylevels"}}.dump();
}

}  // namespace app

// The page calls these through ccall; each string lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pawpath_probe(const char* request) {
  // Static, so the returned pointer stays valid after the function returns.
  static std::string answer;
  answer = app::Probe(request);
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pawpath_export_progress() {
  static std::string file;
  file = game::ProgressFile::Export();
  return file.c_str();
}

namespace {

// A file to import is written here by the page: a few megabytes would not fit on the stack,
// where ccall puts the strings it passes.
std::string& ImportBuffer() {
  static std::string buffer;
  return buffer;
}

}  // namespace

// Room for a file of this many bytes of UTF-8 and its NUL; the page writes it there.
extern "C" EMSCRIPTEN_KEEPALIVE char* pawpath_import_buffer(int bytes) {
  ImportBuffer().assign(static_cast<std::size_t>(std::max(0, bytes)) + 1, '\0');
  return ImportBuffer().data();
}

// "" when the file's progress (its bytes in the buffer) is now the player's, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pawpath_import_progress(int bytes) {
  static std::string refusal;
  std::string text = std::move(ImportBuffer());
  text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(0, bytes))));
  refusal = game::ProgressFile::Import(text).value_or("");
  return refusal.c_str();
}
