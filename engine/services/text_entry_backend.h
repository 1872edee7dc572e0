#pragma once
// Inside the engine: the device's way to ask for text, which the window hands to the text entry
// when it opens and takes back when it closes. Without one, the driver types the answers.

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct DeviceTextEntry {
  // Starts the device's typing for a question; the answer comes back through TextEntry's keys,
  // at once (the page's box) or as the player types (the window's text input).
  std::function<void(const std::string& title, const std::string& current)> start;
  // The question is answered or cancelled: the device stops taking text.
  std::function<void()> stop;
};

void SetDeviceTextEntry(std::optional<DeviceTextEntry> device);

}  // namespace engine
