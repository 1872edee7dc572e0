/*
 * Reads the settings JSON, passes the app name and store page to the rating prompt, and keeps the
 * privacy policy address for later callers.
 */
#include "content/scenes/game_settings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/log.h"
#include "platform/files.h"
#include "platform/rating.h"

namespace content {

namespace {
std::string& PolicyUrl() {
  static std::string url;
  return url;
}
}  // namespace

const std::string& PrivacyPolicyUrl() { return PolicyUrl(); }

void ApplyGameSettings(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAll(path);
  nlohmann::json settings;
  try {
    if (bytes) settings = nlohmann::json::parse(*bytes);
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogError("[Settings] '" + path + "' is not JSON: " + e.what());
  }
  // A missing or unparsable file leaves settings null, so each lookup below logs its key and
  // yields an empty string.
  auto text = [&](const char* key) -> std::string {
    if (settings.is_object() && settings.contains(key) && settings[key].is_string()) {
      return settings[key].get<std::string>();
    }
    engine::Debug::LogError("[Settings] '" + path + "' gives no text \"" + key + "\".");
    return {};
  };
  // An empty name leaves the prompt's current one in place, while the two addresses below are
  // overwritten even with empty text.
  if (std::string name = text("appName"); !name.empty()) engine::RatingPrompt::SetAppName(name);
  engine::RatingPrompt::SetStorePageUrl(text("storePageUrl"));
  PolicyUrl() = text("privacyPolicyUrl");
}

}  // namespace content
