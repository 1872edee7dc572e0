#include "content/setup/game_settings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/browser.h"
#include "platform/engine/log.h"
#include "platform/engine/text.h"
#include "platform/files.h"
#include "platform/rating.h"

namespace content {

namespace {
std::string& PolicyUrl() {
  static std::string url;
  return url;
}

// The rating card's title holds the name; a longer one would not fit it.
constexpr std::size_t kMostAppNameChars = 40;
// Room for the name and two addresses of the longest the browser opens.
constexpr std::size_t kMostSettingsBytes = std::size_t{64} << 10;

}  // namespace

const std::string& PrivacyPolicyUrl() { return PolicyUrl(); }

void ApplyGameSettings(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAll(path, kMostSettingsBytes);
  nlohmann::json settings;
  try {
    if (bytes) settings = nlohmann::json::parse(*bytes);
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogError("[Settings] '" + path + "' is not JSON: " + e.what());
  }
  auto text = [&](const char* key) -> std::string {
    if (settings.is_object() && settings.contains(key) && settings[key].is_string()) {
      return settings[key].get<std::string>();
    }
    engine::Debug::LogError("[Settings] '" + path + "' gives no text \"" + key + "\".");
    return {};
  };
  auto tooLong = [&](const char* key, std::size_t most, const char* outcome) {
    engine::Debug::LogWarning("[Settings] '" + path + "': \"" + key + "\" is longer than " +
                              std::to_string(most) + " characters; " + outcome + ".");
  };
  if (std::string name = text("appName"); !name.empty()) {
    if (engine::CutToChars(name, kMostAppNameChars)) {
      tooLong("appName", kMostAppNameChars, "it is cut there");
    }
    engine::RatingPrompt::SetAppName(std::move(name));
  }
  // An address cut short would lead somewhere else: a long one is not used at all.
  auto address = [&](const char* key) {
    std::string url = text(key);
    if (url.size() <= engine::Browser::kMaxUrlLength) return url;
    tooLong(key, engine::Browser::kMaxUrlLength, "it is not used");
    return std::string();
  };
  engine::RatingPrompt::SetStorePageUrl(address("storePageUrl"));
  PolicyUrl() = address("privacyPolicyUrl");
}

}  // namespace content
