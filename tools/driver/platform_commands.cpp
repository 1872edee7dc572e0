#include "tools/driver/platform_commands.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/clipboard.h"
#include "platform/engine.h"
#include "platform/engine/float_chars.h"
#include "platform/network.h"
#include "platform/prefs.h"

namespace driver {

using engine::PlayerPrefs;
using nlohmann::json;

namespace {

std::string Usage(const char* usage) { return std::string("usage: ") + usage; }

// The whole text as a number, locale-free; std::stof would take "1x" as 1.
template <class T>
std::optional<T> Number(std::string_view text) {
  T value{};
  std::from_chars_result read;
  if constexpr (std::is_floating_point_v<T>) {
    read = engine::FromChars(text.data(), text.data() + text.size(), value);
  } else {
    read = std::from_chars(text.data(), text.data() + text.size(), value);
  }
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> FloatWord(std::string_view text) {
  if (text == "nan") return std::nanf("");
  if (text == "inf") return HUGE_VALF;
  if (text == "-inf") return -HUGE_VALF;
  return Number<float>(text);
}

// A float prints as the shortest decimal that reads back as it (0.3, not 0.30000001192092896);
// NaN and the infinities, which JSON has no number for, as their words.
json FloatJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  char* end = engine::ToChars(text, text + sizeof text, value).ptr;
  return Number<double>(std::string_view(text, end - text)).value_or(value);
}

json PrefJson(const std::string& key) {
  json pref = {{"key", key}};
  if (!PlayerPrefs::HasKey(key)) {
    pref["value"] = nullptr;
    return pref;
  }
  // A key holds one type, and reading it as another gives the default: a type whose reads
  // follow the default is not the key's.
  if (PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1)) {
    pref.update({{"type", "int"}, {"value", PlayerPrefs::GetInt(key)}});
    return pref;
  }
  float low = PlayerPrefs::GetFloat(key, 0), high = PlayerPrefs::GetFloat(key, 1);
  if (low == high || (std::isnan(low) && std::isnan(high))) {
    pref.update({{"type", "float"}, {"value", FloatJson(low)}});
    return pref;
  }
  pref.update({{"type", "string"}, {"value", PlayerPrefs::GetString(key)}});
  return pref;
}

}  // namespace

std::string RunNetworkCommand(const std::vector<std::string>& w) {
  using engine::Network;
  using engine::NetworkReachability;
  if (w.size() != 2) return Usage(kNetworkUsage);
  if (w[1] == "on") {
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  } else if (w[1] == "off") {
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  } else if (w[1] == "machine") {
    Network::SetReachabilityOverride(std::nullopt);
  } else {
    return Usage(kNetworkUsage);
  }
  return {};
}

std::string RunSafeAreaCommand(const std::vector<std::string>& w) {
  using engine::Screen;
  if (w.size() == 2 && w[1] == "full") {
    Screen::SetSafeAreaOverride(std::nullopt);
    return {};
  }
  if (w.size() != 5) return Usage(kSafeAreaUsage);
  std::optional<int> x = Number<int>(w[1]), y = Number<int>(w[2]);
  std::optional<int> width = Number<int>(w[3]), height = Number<int>(w[4]);
  if (!x || !y || !width || !height) return Usage(kSafeAreaUsage);
  // In 64 bits, so that a huge X and W cannot wrap round to look as if they fit.
  auto fits = [](long long at, long long size, long long screen) {
    return at >= 0 && size > 0 && at + size <= screen;
  };
  if (!fits(*x, *width, Screen::width()) || !fits(*y, *height, Screen::height())) {
    return "safearea: " + w[1] + " " + w[2] + " " + w[3] + " " + w[4] +
           " is not inside the screen of " + std::to_string(Screen::width()) + " x " +
           std::to_string(Screen::height()) + " pixels";
  }
  Screen::SetSafeAreaOverride(engine::Rect{static_cast<float>(*x), static_cast<float>(*y),
                                           static_cast<float>(*width),
                                           static_cast<float>(*height)});
  return {};
}

std::string RunPrefCommand(const std::vector<std::string>& w, json& printed) {
  if (w.size() == 3 && w[1] == "get") {
    printed = {{"pref", PrefJson(w[2])}};
    return {};
  }
  if (w.size() != 4 || w[1] != "set") return Usage(kPrefUsage);
  const std::string& key = w[2];
  const std::string& value = w[3];
  // Written as the game writes them: a whole number as an integer ("lvSave"), a number with a
  // point, an exponent or a word of NaN or infinity as a float ("volMusic"), anything else as
  // text.
  if (std::optional<int> whole = Number<int>(value)) {
    PlayerPrefs::SetInt(key, *whole);
  } else if (std::optional<float> real = FloatWord(value)) {
    PlayerPrefs::SetFloat(key, *real);
  } else {
    PlayerPrefs::SetString(key, value);
  }
  return {};
}

std::string RunClipboardCommand(const std::vector<std::string>& w, json& printed) {
  if (w.size() == 1) {
    printed = {{"clipboard", Clipboard::Paste()}};
    return {};
  }
  if (w.size() != 3 || w[1] != "copy") return Usage(kClipboardUsage);
  if (!Clipboard::Copy(w[2])) return "clipboard: the copy was refused (see the log)";
  return {};
}

}  // namespace driver
